/*
 * Writes one new header record to the output and then appends, for each line of the list file,
 * what follows the header in the cell file that the line names. The cell records are copied as
 * bytes and not parsed, so they reach the output unchanged. mendle_main() opens the list before it
 * creates the output, and copy_cell_from_file() adds one input at a time to the same stream. A
 * failure ends the run with status 20 before commit() is reached.
 */
#include "plugin/joiner.h"

#include "plugin/esp_reader.h"
#include "plugin/esp_records.h"
#include "common/output_file.h"

#include "common/text.h"

#include <cstdint>
#include <memory>
#include <sys/stat.h>

namespace plugin {

namespace {

// At most 254 characters of a list line are kept.
constexpr std::size_t max_line_chars = 254;

constexpr std::size_t out_buffer_size = 1 << 16;

void usage(std::FILE* err)
{
    std::fputs("mendle\nprogram to join a bunch of ESP files.  Important note: this program only\n"
               "works with the subset of the ESP format that is created by the ressly4\nprogram\n",
               err);
    std::fputs("Usage: mendle <filelist> <outfile>\nwhere file list is a text file\n"
               "containing the list of esp files to join, one file per line\n",
               err);
}

int write_esp_header(EspWriter& w)
{
    return write_header_record(w, joiner_master_file_name);
}

// Checks that the file begins with a TES3 record and skips that record.
int read_esp_header(std::FILE* f, std::FILE* err)
{
    char tag[4];
    if (std::fread(tag, 1, 4, f) != 4)
        return fail(err, "read error in read_esp_header\n");
    if (tag[0] != 'T' || tag[1] != 'E' || tag[2] != 'S' || tag[3] != '3')
        return fail(err, "not a TES3 esp file\n");
    // The size field counts the bytes after the 16-byte record head. A 362-byte header stores 346;
    // tag and size are read by then, so 346 + 8 = 354 more bytes lead to the first cell record.
    std::uint32_t header_size = 0;
    if (read_intel_long(f, &header_size))
        return fail(err, "read_esp_header, error getting header size\n");
    // The skip must move forward and fit in a signed 32-bit offset: a larger
    // size would have read as negative and moved back into the header.
    const std::int64_t skip = static_cast<std::int64_t>(header_size) + 8;
    // Adding in 64 bits keeps a size of 0xFFFFFFFF at 4294967303, which is refused here; in 32
    // bits the sum would wrap to 7.
    if (skip > INT32_MAX)
        return fail(err, "read_esp_header: bad header size\n");
    if (std::fseek(f, static_cast<long>(skip), SEEK_CUR) != 0)
        return fail(err, "read_esp_header: seek error\n");
    return 0;
}

// Every remaining byte of f1 to f2.
int copy_file(std::FILE* f1, std::FILE* f2, std::FILE* err)
{
    char buffer[1 << 16];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, f1);
        if (got > 0 && std::fwrite(buffer, 1, got, f2) != got)
            return fail(err, "copy_files: file write error\n");
        // A short count means the end of the file or an error, and ferror() tells which. A rest of
        // exactly 65536 bytes takes a second pass that reads 0 and writes nothing.
        if (got < sizeof buffer) {
            if (std::ferror(f1))
                return fail(err, "copy_files: file read error\n");
            return 0;
        }
    }
}

int copy_cell_from_file(const ProgramEnv& env, const std::string& in_file_name, common::OutputFile& out)
{
    // A buffer of our own, so that the stream asks nothing about the file;
    // declared first, so that it outlives the stream's close.
    char buffer[1 << 16];
    InputStatus status;
    struct stat st;
    InputFile f(open_input_file(env.path(in_file_name), status, st));
    // Tested first because f is null in this case too, and the message below would not give the
    // reason.
    if (status == InputStatus::not_regular)
        return fail_not_regular(env.err, "error opening input esp file", in_file_name);
    if (!f)
        return fail_named(env.err, "error opening input esp file", in_file_name);
    // setvbuf() has to come before the first read from the stream.
    std::setvbuf(f.get(), buffer, _IOFBF, sizeof buffer);
    // Device and inode are compared, not names, so the output is recognised under another spelling
    // or through a link.
    if (out.is_earlier_file(st.st_dev, st.st_ino))
        return fail_named(env.err, "the output file is listed as input esp file", in_file_name);
    if (read_esp_header(f.get(), env.err))
        return 20;
    return copy_file(f.get(), out.stream(), env.err);
}

} // namespace

int mendle_main(const std::vector<std::string>& args, const ProgramEnv& env)
{
    std::FILE* err = env.err;
    if (args.empty())
        return 20;
    if (args.size() != 3) {
        usage(err);
        return 20;
    }
    const std::string& list_name = args[1];
    const std::string& out_name = args[2];

    InputStatus status;
    struct stat list_st;
    // Opened before the output is created, so a list that cannot be opened ends the run with the
    // output name untouched.
    InputFile list(open_input_file(env.path(list_name), status, list_st));
    if (status == InputStatus::not_regular)
        return fail_not_regular(err, "Error opening list file", list_name);
    if (!list)
        return fail_named(err, "Error opening list file", list_name);
    // The output stream's buffer outlives it.
    const std::unique_ptr<char[]> out_buffer(new char[out_buffer_size]);
    common::OutputFile out;
    if (!out.create(env.path(out_name)))
        return fail_output(err, "Error creating output esp file", out_name, out.place());
    if (refuse_own_file(env, out, "Error creating output esp file", out_name, list_st, "list file"))
        return 20;
    std::setvbuf(out.stream(), out_buffer.get(), _IOFBF, out_buffer_size);

    EspWriter w(out.stream());
    if (write_esp_header(w))
        return fail(err, "error writing ESP header to output file\n");

    common::LineReader reader(list.get(), max_line_chars);
    std::string in_esp_name;
    for (;;) {
        const common::LineReader::Status status = reader.read_line(in_esp_name);
        if (status == common::LineReader::Status::end)
            break;
        if (status == common::LineReader::Status::error)
            return fail_named(err, "error reading list file", list_name);
        if (copy_cell_from_file(env, in_esp_name, out))
            return fail_named(err, "error reading esp file", in_esp_name);
    }
    // A write that succeeded may have gone no further than the 64 KiB buffer, so the run counts as
    // done only when commit() succeeds as well.
    if (!out.commit())
        return fail_named(err, "error writing output esp file", out_name);
    return 0;
}

} // namespace plugin
