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

    // A temporary file as common::OutputFile::release_temporary() hands it
    // over, the name it goes to (the OutputFile's target()) and the name as
    // the user gave it, for messages.
    void add(std::string temporary, std::string target, std::string name)
    {
        files_.push_back({std::move(temporary), std::move(target), std::move(name)});
    }
    // Renames every file into place in the order added; false at the first
    // that fails (errno set, failed_name() its name as given), the rest
    // removed.
    bool rename_all();
    // Removes every file not yet renamed.
    void discard();

    const std::string& failed_name() const { return failed_name_; }

private:
    struct File {
        std::string temporary;
        std::string target;
        std::string name;
    };
    std::vector<File> files_;
    std::size_t renamed_ = 0;
    std::string failed_name_;
};

} // namespace core
