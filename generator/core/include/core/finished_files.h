// The files of a run that are complete but wait under their temporary names,
// so that they appear under their own names together, in the order they
// were finished, once every file of the run is written.
#pragma once

#include <string>
#include <vector>

namespace core {

class FinishedFiles {
public:
    FinishedFiles() = default;
    FinishedFiles(const FinishedFiles&) = delete;
    FinishedFiles& operator=(const FinishedFiles&) = delete;
    // Removes every file not yet renamed.
    ~FinishedFiles() { discard(); }

    // A temporary file as common::OutputFile::release_temporary() hands it over.
    void add(std::string temporary) { temporaries_.push_back(std::move(temporary)); }
    // Renames every file into place in the order added; false at the first
    // that fails (errno set, failed_target() its name), the rest removed.
    bool rename_all();
    // Removes every file not yet renamed.
    void discard();

    const std::string& failed_target() const { return failed_target_; }

private:
    std::vector<std::string> temporaries_;
    std::size_t renamed_ = 0;
    std::string failed_target_;
};

} // namespace core
