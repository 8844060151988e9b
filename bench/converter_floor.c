/* The file work of one converter run and nothing else: the least that
 * `ressly4 <in_text_file> <out_esp_file> "cell name"` has to do.
 *
 * Reads the cell text file and seedhold.dat, removes the earlier output,
 * writes the output (the cell text file's bytes, about the size of the cell
 * esp file) under a temporary name and renames it into place, rewrites
 * seedhold.dat and prints one line. Built statically by
 * bench/pipeline_bench.py, which runs it through batchrun in place of the
 * converter lines of a batch file.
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

int main(int argc, char **argv)
{
    if (argc != 4)
        return 20;
    size_t length = 0, hold_length = 0;
    unsigned char hold[4] = {0};
    if (read_all(argv[1], text, sizeof text, &length) != 0)
        return 20;
    read_all("seedhold.dat", (char *)hold, sizeof hold, &hold_length);

    unlink(argv[2]);
    size_t name_length = strlen(argv[2]);
    char *temp = malloc(name_length + 8);
    if (temp == NULL)
        return 20;
    memcpy(temp, argv[2], name_length);
    memcpy(temp + name_length, ".XXXXXX", 8);
    int fd = mkstemp(temp);
    if (fd < 0)
        return 20;
    if (write(fd, text, length) != (ssize_t)length || close(fd) != 0 || rename(temp, argv[2]) != 0)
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
