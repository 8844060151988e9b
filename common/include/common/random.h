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

namespace common {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint8_t get_rnd_byte() = 0;
};

// The reference rand(): a 64-bit linear congruential generator with the MMIX
// multiplier; rand() returns bits 21 to 51 of the new state.
class LcgRand {
public:
    static constexpr std::uint64_t multiplier = 6364136223846793005ULL;
    static constexpr std::uint64_t increment = 1;

    void srand(std::uint32_t seed) { state_ = seed; }
    std::uint32_t rand()
    {
        state_ = state_ * multiplier + increment;
        return static_cast<std::uint32_t>(state_ >> 21) & 0x7fffffffU;
    }

private:
    std::uint64_t state_ = 1;
};

// n steps of the generator taken as one: state after n steps = mul * state + add
// (mod 2^64).
struct LcgJump {
    std::uint64_t mul = 1;
    std::uint64_t add = 0;

    constexpr std::uint64_t apply(std::uint64_t state) const { return mul * state + add; }
};

constexpr LcgJump lcg_jump(unsigned steps)
{
    LcgJump j;
    for (unsigned n = 0; n < steps; ++n)
        j = LcgJump{j.mul * LcgRand::multiplier, j.add * LcgRand::multiplier + LcgRand::increment};
    return j;
}

// Older family: each byte is the low byte of the second of four rand() calls.
// The discarded calls are never made: the kept state of each byte and the
// state after it are reached from the state before with precomputed jumps, so
// the four bytes of one rnd() are computed side by side.
class RandBytes final : public ByteSource {
public:
    explicit RandBytes(std::uint32_t seed) : state_(seed) {}
    std::uint8_t get_rnd_byte() override
    {
        const std::uint64_t kept = second.apply(state_);
        state_ = one_byte.apply(state_);
        return byte_of(kept);
    }
    // Four bytes joined, the first least significant.
    std::uint32_t word()
    {
        const std::uint64_t s = state_;
        const std::uint32_t b0 = byte_of(second.apply(s));
        const std::uint32_t b1 = byte_of(second_of_byte_2.apply(s));
        const std::uint32_t b2 = byte_of(second_of_byte_3.apply(s));
        const std::uint32_t b3 = byte_of(second_of_byte_4.apply(s));
        state_ = four_bytes.apply(s);
        return b0 | (b1 << 8) | (b2 << 16) | (b3 << 24);
    }

private:
    static constexpr LcgJump second = lcg_jump(2);
    static constexpr LcgJump one_byte = lcg_jump(4);
    static constexpr LcgJump second_of_byte_2 = lcg_jump(6);
    static constexpr LcgJump second_of_byte_3 = lcg_jump(10);
    static constexpr LcgJump second_of_byte_4 = lcg_jump(14);
    static constexpr LcgJump four_bytes = lcg_jump(16);

    // The low 8 bits of rand() for that state (bits 21 to 28).
    static std::uint8_t byte_of(std::uint64_t state) { return static_cast<std::uint8_t>(state >> 21); }

    std::uint64_t state_;
};

// Newer family: the RC4 keystream ("thrash generator").
class ThrashBytes final : public ByteSource {
public:
    // Keys the generator with len bytes, repeated to fill the 256-byte key.
    ThrashBytes(const std::uint8_t* key, int len);
    std::uint8_t get_rnd_byte() override { return next(); }
    // Four bytes joined, the first least significant.
    std::uint32_t word()
    {
        std::uint8_t i = i_;
        std::uint8_t j = j_;
        const std::uint32_t b0 = step(i, j);
        const std::uint32_t b1 = step(i, j);
        const std::uint32_t b2 = step(i, j);
        const std::uint32_t b3 = step(i, j);
        i_ = i;
        j_ = j;
        return b0 | (b1 << 8) | (b2 << 16) | (b3 << 24);
    }

private:
    std::uint8_t next()
    {
        std::uint8_t i = i_;
        std::uint8_t j = j_;
        const std::uint8_t b = step(i, j);
        i_ = i;
        j_ = j;
        return b;
    }
    // One byte of the keystream. The indices are the caller's locals: a byte
    // stored into s_ may alias any member, so indices kept in members would be
    // stored and loaded again around every swap.
    std::uint8_t step(std::uint8_t& i, std::uint8_t& j)
    {
        ++i;
        const std::uint8_t si = s_[i];
        j = static_cast<std::uint8_t>(j + si);
        const std::uint8_t sj = s_[j];
        s_[i] = sj;
        s_[j] = si;
        return s_[static_cast<std::uint8_t>(si + sj)];
    }

    std::uint8_t s_[256];
    std::uint8_t i_ = 0;
    std::uint8_t j_ = 0;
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

// Draws through the run's byte source. The older family's source is called
// inline (the source is fixed for a run, and rnd() with a constant range then
// needs no division); the newer family's through one direct call per rnd();
// any other source, such as a test's scripted one, through the ByteSource
// interface.
class Random {
public:
    explicit Random(ByteSource& source)
        : source_(&source), rand_(dynamic_cast<RandBytes*>(&source)),
          thrash_(dynamic_cast<ThrashBytes*>(&source))
    {
    }
    // A value from 0 to r - 1; always draws exactly four bytes. r must be >= 1.
    std::uint32_t rnd(std::uint32_t r)
    {
        if (r == 0)
            zero_range();
        ++calls_;
        if (trace_ != nullptr)
            record(r);
        return (rand_ != nullptr ? rand_->word() : other_word()) % r;
    }
    // rnd(r) as a signed int, for arithmetic with coordinates and angles.
    int irnd(int r) { return static_cast<int>(rnd(static_cast<std::uint32_t>(r))); }
    std::uint8_t byte() { return source_->get_rnd_byte(); }
    std::uint64_t rnd_calls() const { return calls_; }
    // Records the range r of every later rnd(r) call (tests follow the order
    // of draws with it); nullptr stops recording.
    void trace_ranges(std::vector<std::uint32_t>* ranges) { trace_ = ranges; }

private:
    // Four bytes of a source other than the older family's.
    std::uint32_t other_word();
    // Four bytes through the ByteSource interface.
    [[gnu::noinline]] std::uint32_t interface_word();
    [[noreturn]] static void zero_range();
    void record(std::uint32_t r);

    ByteSource* source_;
    RandBytes* rand_;
    ThrashBytes* thrash_;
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

} // namespace common
