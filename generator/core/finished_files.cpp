/*
 * Moves finished temporary files to their final names in order, with renamed_ marking the first
 * one still waiting.
 */
#include "core/finished_files.h"

#include "common/output_file.h"

#include <cerrno>
#include <unistd.h>

namespace core {

bool FinishedFiles::rename_all()
{
    for (; renamed_ < files_.size(); ++renamed_) {
        const File& file = files_[renamed_];
        if (!common::rename_temporary(file.temporary, file.target)) {
            // Saved because the unlink calls in discard can change errno.
            const int error = errno;
            // Copied before discard, which clears the list that file refers into.
            failed_name_ = file.name;
            ++renamed_; // rename_temporary removed it
            discard();
            errno = error;
            return false;
        }
    }
    return true;
}

void FinishedFiles::discard()
{
    for (; renamed_ < files_.size(); ++renamed_)
        ::unlink(files_[renamed_].temporary.c_str());
    files_.clear();
    renamed_ = 0;
}

} // namespace core
