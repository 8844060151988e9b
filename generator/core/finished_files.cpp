#include "core/finished_files.h"

#include "common/output_file.h"

#include <cerrno>
#include <unistd.h>

namespace core {

bool FinishedFiles::rename_all()
{
    for (; renamed_ < temporaries_.size(); ++renamed_) {
        const std::string& temporary = temporaries_[renamed_];
        if (!common::rename_temporary(temporary)) {
            const int error = errno;
            failed_target_ = common::target_of_temporary(temporary);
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
    for (; renamed_ < temporaries_.size(); ++renamed_)
        ::unlink(temporaries_[renamed_].c_str());
    temporaries_.clear();
    renamed_ = 0;
}

} // namespace core
