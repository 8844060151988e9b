/* The file work of every converter line of a batch file, done in one
 * process: the least that batchrun, running the lines
 * `ressly4 <in_text_file> <out_esp_file> "cell name"` inside itself, has to
 * do.
 *
 * For each such line of the batch file: reads the cell text file and
 * seedhold.dat, removes the earlier output, writes the output (the cell
 * text file's bytes, about the size of the cell esp file) under a temporary
 * name and renames it into place, rewrites seedhold.dat and prints one
 * line. The output is "<out_esp_file>.floor", so that the cell esp files
 * stay the converter's. Words are split as batchrun splits them (blanks,
 * double quotes grouping). Built statically by bench/pipeline_bench.py.
 *
 *     converter_lines_floor BATCH_FILE
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char text[1 << 20];

static int read_all(const char *name, char *buffer, size_t size, size_t *got)
{
    int fd = open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    *got = 0;
    for (;;) {
        ssize_t n = read(fd, buffer + *got, size - *got);
        if (n < 0) {
            close(fd);
            return -1;
        }
        if (n == 0 || (*got += (size_t)n) == size)
            break;
    }
    return close(fd);
}

/* The next word of a line, unquoted, into word; the rest of the line after it. */
static const char *next_word(const char *p, const char *end, char *word, size_t size)
{
    size_t n = 0;
    int quoted = 0;
    while (p < end && (*p == ' ' || *p == '\t'))
        p++;
    for (; p < end && (quoted || (*p != ' ' && *p != '\t')); p++) {
        if (*p == '"')
            quoted = !quoted;
        else if (n + 1 < size)
            word[n++] = *p;
    }
    word[n] = 0;
    return p;
}

static int convert(const char *in, const char *out)
{
    size_t length = 0, hold_length = 0;
    unsigned char hold[4] = {0};
    char target[4096], temp[4096];
    if (read_all(in, text, sizeof text, &length) != 0)
        return 20;
    read_all("seedhold.dat", (char *)hold, sizeof hold, &hold_length);

    snprintf(target, sizeof target, "%s.floor", out);
    unlink(target);
    snprintf(temp, sizeof temp, "%s.XXXXXX", target);
    int fd = mkstemp(temp);
    if (fd < 0)
        return 20;
    if (write(fd, text, length) != (ssize_t)length || close(fd) != 0 || rename(temp, target) != 0)
        return 20;

    int seed = open("seedhold.dat", O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (seed < 0 || write(seed, hold, sizeof hold) != sizeof hold || ftruncate(seed, sizeof hold) != 0 ||
        close(seed) != 0)
        return 20;

    char line[40];
    int n = snprintf(line, sizeof line, "mixed random seed is: %u\n",
                     (unsigned)(hold[0] | hold[1] << 8 | hold[2] << 16 | (unsigned)hold[3] << 24));
    return write(1, line, (size_t)n) == n ? 0 : 20;
}

int main(int argc, char **argv)
{
    static char batch[64 << 20];
    size_t size = 0;
    if (argc != 2 || read_all(argv[1], batch, sizeof batch, &size) != 0)
        return 1;
    int status = 0;
    const char *p = batch, *end = batch + size;
    while (p < end) {
        const char *eol = memchr(p, '\n', (size_t)(end - p));
        if (eol == NULL)
            eol = end;
        char program[256], in[4096], out[4096];
        const char *rest = next_word(p, eol, program, sizeof program);
        if (strcmp(program, "ressly4") == 0) {
            rest = next_word(rest, eol, in, sizeof in);
            next_word(rest, eol, out, sizeof out);
            if (convert(in, out) != 0)
                status = 1;
        }
        p = eol + 1;
    }
    return status;
}
