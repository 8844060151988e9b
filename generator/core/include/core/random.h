// Random bytes and rnd(r).
//
// Every random choice of a run comes from one byte stream; rnd(r) joins four
// bytes of it (the first least significant) and reduces the value modulo r.
// The order of draws is part of the output, so every routine that draws takes
// the run's Random and nothing else.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace core {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint8_t get_rnd_byte() = 0;
};

// The reference rand(): a 64-bit linear congruential generator with the MMIX
// multiplier; rand() returns bits 21 to 51 of the new state.
class LcgRand {
public:
    void srand(std::uint32_t seed) { state_ = seed; }
    std::uint32_t rand()
    {
        state_ = state_ * 6364136223846793005ULL + 1;
        return static_cast<std::uint32_t>(state_ >> 21) & 0x7fffffffU;
    }

private:
    std::uint64_t state_ = 1;
};

// Older family: each byte is the low byte of the second of four rand() calls.
class RandBytes final : public ByteSource {
public:
    explicit RandBytes(std::uint32_t seed) { rand_.srand(seed); }
    std::uint8_t get_rnd_byte() override;

private:
    LcgRand rand_;
};

// Newer family: the RC4 keystream ("thrash generator").
class ThrashBytes final : public ByteSource {
public:
    // Keys the generator with len bytes, repeated to fill the 256-byte key.
    ThrashBytes(const std::uint8_t* key, int len);
    std::uint8_t get_rnd_byte() override;

private:
    std::uint8_t s_[256];
    unsigned i_ = 0;
    unsigned j_ = 0;
};

// Test source: hands out scripted rnd() values (each as four bytes, least
// significant first), then the bytes of an optional fallback source. Without
// a fallback, drawing past the script throws std::out_of_range.
class ScriptedBytes final : public ByteSource {
public:
    explicit ScriptedBytes(std::vector<std::uint32_t> values, ByteSource* fallback = nullptr);
    std::uint8_t get_rnd_byte() override;
    // Number of scripted values fully consumed so far.
    std::size_t values_consumed() const { return next_byte_ / 4; }
    std::size_t values_left() const { return bytes_.size() / 4 - values_consumed(); }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t next_byte_ = 0;
    ByteSource* fallback_;
};

class Random {
public:
    explicit Random(ByteSource& source) : source_(&source) {}
    // A value from 0 to r - 1; always draws exactly four bytes. r must be >= 1.
    std::uint32_t rnd(std::uint32_t r);
    // rnd(r) as a signed int, for arithmetic with coordinates and angles.
    int irnd(int r) { return static_cast<int>(rnd(static_cast<std::uint32_t>(r))); }
    std::uint8_t byte() { return source_->get_rnd_byte(); }
    std::uint64_t rnd_calls() const { return calls_; }
    // Records the range r of every later rnd(r) call (tests follow the order
    // of draws with it); nullptr stops recording.
    void trace_ranges(std::vector<std::uint32_t>* ranges) { trace_ = ranges; }

private:
    ByteSource* source_;
    std::uint64_t calls_ = 0;
    std::vector<std::uint32_t>* trace_ = nullptr;
};

// The two families' seeding and their next seed hold value.
enum class RandomFamily { rand_generator, thrash_generator };

// Seeds a byte source from the clock value and the stored seed hold value and
// discards the family's opening bytes (513 or 1025).
std::unique_ptr<ByteSource> seed_family(RandomFamily family, std::uint32_t time_value,
                                        std::uint32_t seed_hold);

// Draws the family's bytes for the next seed hold value (4 or 8 bytes).
std::uint32_t next_seed_hold(RandomFamily family, ByteSource& source);

} // namespace core
