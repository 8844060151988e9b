/*
 * Reads a batch file whole into memory and carries out its lines one after the other. read_command
 * sorts each line into a kind, and Runner acts on it with argument_of for cd and del, set_path for
 * path= and split_words for a program line. The current folder is a descriptor held by Runner, not
 * the process's own working directory, so file names and program starts are resolved against that
 * descriptor. A failed cd ends the run, while other failures only turn the final status to 1.
 */
#include "batchrun/batchrun.h"

#include "common/file_text.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves the declaration of environ to the program; start_process passes it on when envp is
// null.
extern char** environ;

namespace batchrun {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Folds ASCII letters only, so the match does not depend on the locale.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// keyword must be given in lower case, because only the line's characters are folded. What follows
// the keyword is not looked at; is_command adds that check.
bool starts_with_word(std::string_view line, std::string_view keyword)
{
    if (line.size() < keyword.size())
        return false;
    for (std::size_t i = 0; i < keyword.size(); ++i)
        if (lower(line[i]) != keyword[i])
            return false;
    return true;
}

// keyword followed by a blank or the end of the line.
bool is_command(std::string_view line, std::string_view keyword)
{
    return starts_with_word(line, keyword) && (line.size() == keyword.size() || is_blank(line[keyword.size()]));
}

std::string_view trim_blanks(std::string_view s) { return common::trim(s, " \t"); }

// Only an absolute folder may hold the programs of bare names: an empty or
// relative entry would name the current folder or one below it.
bool is_absolute(std::string_view dir) { return !dir.empty() && dir.front() == '/'; }

// The format's first conversion must be the %s for name; the conversions for args follow it.
template <typename... Args>
void message(std::FILE* err, const char* format, const std::string& name, Args... args)
{
    std::fprintf(err, format, name.c_str(), args...);
}

bool read_batch_file(int dir_fd, const std::string& file, std::string& bytes, std::FILE* err)
{
    int error = 0;
    switch (common::read_whole_file(dir_fd, file, bytes, error)) {
    case common::ReadStatus::ok:
        return true;
    case common::ReadStatus::cannot_open:
        std::fprintf(err, "batchrun: cannot open batch file \"%s\": %s\n", file.c_str(), std::strerror(error));
        return false;
    case common::ReadStatus::not_a_file:
        std::fprintf(err, "batchrun: batch file \"%s\" is not a regular file; nothing is run\n",
                     file.c_str());
        return false;
    // Leaves the switch for the message below. With no default label, a compiler can warn when
    // ReadStatus gains a value.
    case common::ReadStatus::cannot_read:
        break;
    }
    std::fprintf(err, "batchrun: cannot read batch file \"%s\": %s\n", file.c_str(), std::strerror(error));
    return false;
}

// One run of one batch file. It owns dir_fd_, the current folder, and keeps a reference to the
// options, which must outlive it. run is meant to be called once, as it opens dir_fd_ without
// closing an earlier one.
class Runner {
public:
    Runner(const Options& options) : options_(options), search_path_(options.search_path) {}
    ~Runner()
    {
        if (dir_fd_ >= 0)
            ::close(dir_fd_);
    }

    int run(const std::string& file)
    {
        // O_PATH is enough here, since the descriptor only serves as a base for the *at calls and
        // for fchdir. O_CLOEXEC keeps it out of the started programs.
        dir_fd_ = ::open(options_.start_dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (dir_fd_ < 0) {
            message("batchrun: cannot use the folder \"%s\": %s\n", options_.start_dir, std::strerror(errno));
            return 1;
        }
        std::string bytes;
        if (!read_batch_file(dir_fd_, file, bytes, options_.err))
            return 1;

        bool all_ok = true;
        std::size_t at = 0;
        while (at < bytes.size()) {
            std::size_t end = bytes.find('\n', at);
            if (end == std::string::npos)
                end = bytes.size();
            // The command holds views into bytes, so bytes must stay unchanged until the line is
            // done.
            const Command command = read_command(std::string_view(bytes.data() + at, end - at));
            // For a last line without LF, end is the size and at becomes size + 1, which ends the
            // loop.
            at = end + 1;
            if (command.kind == Command::Kind::empty)
                continue;
            // A skipped path= line leaves the earlier folders in force. A skipped cd would make
            // later lines act in the wrong folder, so it ends the run instead.
            if (command.zero_byte) {
                if (command.kind == Command::Kind::cd) {
                    std::fputs("batchrun: a cd line holds a zero byte; the run stops\n", options_.err);
                    return 1;
                }
                std::fputs("batchrun: a line holds a zero byte and is not run\n", options_.err);
                all_ok = false;
                continue;
            }
            switch (command.kind) {
            case Command::Kind::cd:
                if (!change_dir(argument_of(command.rest)))
                    return 1;
                break;
            case Command::Kind::path: set_path(command.rest); break;
            // The action stands left of && so that it is carried out even after an earlier
            // failure; the other order would skip it once all_ok is false.
            case Command::Kind::del: all_ok = remove_file(argument_of(command.rest)) && all_ok; break;
            default: all_ok = run_program(split_words(command.text)) && all_ok; break;
            }
        }
        return all_ok ? 0 : 1;
    }

private:
    template <typename... Args>
    void message(const char* format, const std::string& name, Args... args)
    {
        // The qualified name is needed, because inside the class the member hides the free
        // function.
        batchrun::message(options_.err, format, name, args...);
    }

    // Moves to dir, taken relative to the current folder. The new folder is opened and checked
    // before the old descriptor is closed, so dir_fd_ stays valid when this fails.
    bool change_dir(const std::string& dir)
    {
        if (dir.empty()) {
            std::fputs("batchrun: cd without a folder; the run stops\n", options_.err);
            return false;
        }
        const int fd = ::openat(dir_fd_, dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        // Opening with O_PATH does not ask for search permission on the folder itself, so that is
        // checked here with the effective ids.
        if (fd < 0 || ::faccessat(fd, ".", X_OK, AT_EACCESS) != 0) {
            message("batchrun: cannot change to the folder \"%s\": %s; the run stops\n", dir, std::strerror(errno));
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        ::close(dir_fd_);
        dir_fd_ = fd;
        return true;
    }

    // Replaces the whole list. An empty value gives one empty entry, which is dropped, so "path="
    // leaves no folders at all. Quotes are removed per entry and do not protect a semicolon:
    // "/a;/b" in quotes still gives /a and /b.
    void set_path(std::string_view dirs)
    {
        search_path_.clear();
        while (true) {
            const std::size_t semicolon = dirs.find(';');
            const std::string entry = argument_of(dirs.substr(0, semicolon));
            if (is_absolute(entry))
                search_path_.push_back(entry);
            if (semicolon == std::string_view::npos)
                break;
            dirs.remove_prefix(semicolon + 1);
        }
    }

    bool remove_file(const std::string& name)
    {
        if (name.empty()) {
            std::fputs("batchrun: del without a file name\n", options_.err);
            return false;
        }
        // Flag 0 makes unlinkat refuse folders, which Linux reports as EISDIR. The name is taken
        // literally, so a * is just a character, and a symbolic link is removed rather than its
        // target.
        if (::unlinkat(dir_fd_, name.c_str(), 0) == 0)
            return true;
        if (errno == ENOENT)
            message("batchrun: del: could not find \"%s\"\n", name);
        else if (errno == EISDIR)
            message("batchrun: del: \"%s\" is a folder and is left as it is\n", name);
        else
            message("batchrun: del: cannot remove \"%s\": %s\n", name, std::strerror(errno));
        return false;
    }

    // The file that a program name stands for, or an empty string; found
    // is its status when the search found it in a path folder.
    std::string find_program(const std::string& name, struct stat& st, bool& found)
    {
        found = false;
        // A name with a slash is not checked here; if it cannot be started, the start itself
        // reports that.
        if (name.find('/') != std::string::npos)
            return name;
        if (name.empty())
            return {};
        for (const std::string& dir : search_path_) {
            std::string candidate = dir;
            if (candidate.back() != '/')
                candidate += '/';
            candidate += name;
            // Links are followed, so a link to an executable regular file counts. A candidate that
            // fails a check is passed over and the next folder is tried.
            if (::fstatat(dir_fd_, candidate.c_str(), &st, 0) == 0 && S_ISREG(st.st_mode) &&
                ::faccessat(dir_fd_, candidate.c_str(), X_OK, AT_EACCESS) == 0) {
                found = true;
                return candidate;
            }
        }
        return {};
    }

    // words is never empty: the line's text starts with a non-blank character, and even a lone
    // quote opens a word. A first word of "" gives an empty name, which is reported as not found.
    bool run_program(const std::vector<std::string>& words)
    {
        struct stat st;
        bool found;
        const std::string program = find_program(words[0], st, found);
        if (program.empty()) {
            message("batchrun: \"%s\" is not a program in the path folders\n", words[0]);
            return false;
        }
        // st holds the program's status only when found is true; otherwise it may be unset or
        // belong to a rejected candidate, so null is passed.
        if (options_.start_program)
            return options_.start_program(program, words, dir_fd_, found ? &st : nullptr);
        return start_process(program, words, dir_fd_, options_.envp, options_.err);
    }

    const Options& options_;
    std::vector<std::string> search_path_;
    int dir_fd_ = -1;
};

} // namespace

Command read_command(std::string_view line)
{
    // The CR goes first, because trimming removes only spaces and tabs and would stop at it: "cd x
    // \r" becomes "cd x".
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    Command c;
    c.text = trim_blanks(line);
    if (c.text.empty())
        return c;
    // A file name would end at a zero byte, so the line could touch another
    // file than the one it shows.
    c.zero_byte = c.text.find('\0') != std::string_view::npos;
    // length is the keyword's own length, so rest keeps the blanks after it: "del a" gives " a".
    const auto keyword = [&](Command::Kind kind, std::size_t length) {
        c.kind = kind;
        c.rest = c.text.substr(length);
    };
    if (is_command(c.text, "cd"))
        keyword(Command::Kind::cd, 2);
    else if (starts_with_word(c.text, "path="))
        keyword(Command::Kind::path, 5);
    else if (is_command(c.text, "del"))
        keyword(Command::Kind::del, 3);
    else
        c.kind = Command::Kind::program;
    return c;
}

// Trimming comes before the quotes are dropped, so blanks inside quotes at the ends are kept. The
// whole rest is one argument: cd out dir names the folder "out dir" without any quotes.
std::string argument_of(std::string_view rest)
{
    std::string out;
    for (char c : trim_blanks(rest))
        if (c != '"')
            out += c;
    return out;
}

std::string deleted_file(std::string_view line)
{
    const Command c = read_command(line);
    return c.kind == Command::Kind::del && !c.zero_byte ? argument_of(c.rest) : std::string();
}

// Quotes switch grouping on and off without ending a word, so a"b c"d becomes "ab cd". An unclosed
// quote runs to the end of the line.
std::vector<std::string> split_words(std::string_view line)
{
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;
    // in_word is kept apart from word so that "" still yields an empty word.
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            in_word = true;
        } else if (is_blank(c) && !quoted) {
            if (in_word)
                words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before the next word.
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word)
        words.push_back(std::move(word));
    return words;
}

std::vector<std::string> split_search_path(std::string_view path)
{
    std::vector<std::string> dirs;
    while (true) {
        const std::size_t colon = path.find(':');
        const std::string_view entry = path.substr(0, colon);
        if (is_absolute(entry))
            dirs.emplace_back(entry);
        if (colon == std::string_view::npos)
            break;
        path.remove_prefix(colon + 1);
    }
    return dirs;
}

bool start_process(const std::string& program, const std::vector<std::string>& words, int dir_fd,
                   char* const* envp, std::FILE* err)
{
    std::vector<char*> argv;
    // The pointers borrow the strings of words, which must live until the spawn returns. argv[0]
    // is the name as the line wrote it, not the path that was found.
    argv.reserve(words.size() + 1);
    for (const std::string& w : words)
        argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);

    // The program starts in the batch file's current folder; a relative
    // program path is taken there too.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addfchdir_np(&actions, dir_fd);
    pid_t pid;
    // posix_spawn returns the error number instead of setting errno, and unlike posix_spawnp it
    // does no PATH search of its own.
    const int error = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(),
                                    envp != nullptr ? envp : environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        message(err, "batchrun: cannot start \"%s\": %s\n", program, std::strerror(error));
        return false;
    }
    int status = 0;
    // A signal handled by this process can interrupt the wait; retrying keeps the child from being
    // left unreaped.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            message(err, "batchrun: lost \"%s\": %s\n", program, std::strerror(errno));
            return false;
        }
    }
    if (WIFSIGNALED(status)) {
        message(err, "batchrun: \"%s\" ended by signal %d\n", program, WTERMSIG(status));
        return false;
    }
    // A non-zero exit counts as a failure but prints nothing here.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int run_batch_file(const std::string& file, const Options& options)
{
    return Runner(options).run(file);
}

int batchrun_main(const std::vector<std::string>& args, std::FILE* err, StartProgram start_program)
{
    if (args.size() != 2) {
        std::fputs("usage: batchrun FILE\nruns the cd, path=, del and program lines of a batch file\n", err);
        return 1;
    }
    Options options;
    options.err = err;
    options.start_program = std::move(start_program);
    // Without PATH the list stays empty, and bare names are found only after a path= line.
    if (const char* path = std::getenv("PATH"))
        options.search_path = split_search_path(path);
    return run_batch_file(args[1], options);
}

} // namespace batchrun
