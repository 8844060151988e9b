/*
 * Checks the byte sources and Random against slow reference generators written out step by step,
 * over many seeds, keys and ranges. expect_same_stream draws from a source and its reference in
 * step, so the first difference in value or in number of bytes used shows up. Further tests fix
 * the byte order, the counting and tracing of draws, and how seeds and hold values are formed,
 * with numbers that can be followed by hand.
 */
#include "common/random.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

using namespace common;

namespace {

// The older family's bytes step by step: four steps of the recurrence per
// byte, the byte being bits 21 to 28 of the state after the second step.
class PlainRandBytes {
public:
    explicit PlainRandBytes(std::uint32_t seed) : state_(seed) {}
    std::uint8_t next()
    {
        std::uint32_t kept = 0;
        for (int call = 0; call < 4; ++call) {
            // The product wraps at 64 bits, which is the recurrence's modulus.
            state_ = state_ * 6364136223846793005ULL + 1;
            // call counts from 0, so 1 is the second step. The other steps still have to run, as
            // they move the state on.
            if (call == 1)
                kept = static_cast<std::uint32_t>((state_ >> 21) & 0x7fffffff);
        }
        return static_cast<std::uint8_t>(kept & 0xff);
    }

private:
    std::uint64_t state_;
};

// RC4 as published: key schedule, then one swap per output byte.
class PlainRc4 {
public:
    PlainRc4(const std::vector<std::uint8_t>& key)
    {
        for (int p = 0; p < 256; ++p)
            s_[p] = static_cast<std::uint8_t>(p);
        int j = 0;
        for (int p = 0; p < 256; ++p) {
            // The key must not be empty, since its size is the divisor.
            j = (j + s_[p] + key[p % key.size()]) % 256;
            std::swap(s_[p], s_[j]);
        }
    }
    std::uint8_t next()
    {
        i_ = (i_ + 1) % 256;
        j_ = (j_ + s_[i_]) % 256;
        std::swap(s_[i_], s_[j_]);
        return s_[(s_[i_] + s_[j_]) % 256];
    }

private:
    std::uint8_t s_[256];
    int i_ = 0;
    int j_ = 0;
};

// Hands on another source's bytes, so that a Random over it takes the path
// of sources it does not know.
class Forwarding final : public ByteSource {
public:
    explicit Forwarding(ByteSource& to) : to_(to) {}
    std::uint8_t get_rnd_byte() override { return to_.get_rnd_byte(); }

private:
    ByteSource& to_;
};

std::uint32_t word_of(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3)
{
    // The last byte is widened to unsigned first: as an int, a byte of 0x80 or more shifted by 24
    // would reach the sign bit.
    return b0 | (b1 << 8) | (b2 << 16) | (static_cast<std::uint32_t>(b3) << 24);
}

// Draws from a source the way a run does: mostly rnd() of assorted ranges,
// now and then single bytes, and checks each result against the reference.
template <typename Reference>
void expect_same_stream(ByteSource& source, Reference& reference, std::uint32_t draw_seed, int draws)
{
    // Source and reference must stand at the same byte on entry. They do so again on return if all
    // draws agreed, so a second call can carry on from there.
    Random random(source);
    // The kinds of draw come from a generator of their own, so a wrong byte from the source under
    // test cannot change which draws follow.
    std::mt19937 pick(draw_seed);
    // Among the ranges are 1, where the result is 0 but four bytes are still used, powers of two,
    // and the largest 32-bit value.
    const std::uint32_t ranges[] = {1, 2, 3, 7, 10, 100, 256, 1000, 65536, 0x7fffffffu, 0xffffffffu};
    for (int d = 0; d < draws; ++d) {
        if (pick() % 8 == 0) {
            ASSERT_EQ(random.byte(), reference.next()) << "draw " << d;
            continue;
        }
        const std::uint32_t r = ranges[pick() % std::size(ranges)];
        // Separate declarators are evaluated from left to right. Calls to next() written as
        // arguments of word_of would have no fixed order.
        const std::uint8_t b0 = reference.next(), b1 = reference.next(), b2 = reference.next(),
                           b3 = reference.next();
        ASSERT_EQ(random.rnd(r), word_of(b0, b1, b2, b3) % r) << "draw " << d << ", rnd(" << r << ")";
    }
}

std::vector<std::uint32_t> some_seeds()
{
    // Seven edge values first, then 193 from a generator with a fixed seed, so each run tests the
    // same 200.
    std::vector<std::uint32_t> seeds = {0, 1, 2, 0x7fffffffu, 0x80000000u, 0xfffffffeu, 0xffffffffu};
    std::mt19937 gen(20270101);
    while (seeds.size() < 200)
        seeds.push_back(static_cast<std::uint32_t>(gen()));
    return seeds;
}

} // namespace

TEST(LcgRand, FollowsTheReferenceRecurrence)
{
    LcgRand r;
    r.srand(1);
    std::uint64_t state = 1;
    for (int i = 0; i < 5; ++i) {
        state = state * 6364136223846793005ULL + 1;
        EXPECT_EQ(r.rand(), static_cast<std::uint32_t>((state >> 21) & 0x7fffffff));
    }
}

TEST(RandBytes, EachByteIsTheLowByteOfTheSecondOfFourRandCalls)
{
    LcgRand r;
    r.srand(12345);
    RandBytes bytes(12345);
    for (int i = 0; i < 8; ++i) {
        // The first call's value is dropped, the second is kept, and two more calls complete the
        // four steps of one byte.
        r.rand();
        const std::uint32_t second = r.rand();
        r.rand();
        r.rand();
        EXPECT_EQ(bytes.get_rnd_byte(), second & 0xff);
    }
}

TEST(RandBytes, GivesThePlainRecurrencesBytesOverManySeedsAndDraws)
{
    for (std::uint32_t seed : some_seeds()) {
        SCOPED_TRACE(seed);
        PlainRandBytes reference(seed);
        RandBytes bytes(seed);
        expect_same_stream(bytes, reference, seed, 3000);
    }
}

TEST(RandBytes, SeededFamilyAndForwardedSourceGiveThePlainBytes)
{
    for (std::uint32_t seed : {0u, 99u, 0xdeadbeefu}) {
        SCOPED_TRACE(seed);
        // seed_family combines clock and hold value by exclusive or, so the reference starts from
        // the combined seed and skips the same 513 bytes.
        PlainRandBytes reference(seed ^ 0x1234u);
        for (int n = 0; n < 513; ++n)
            reference.next();
        auto source = seed_family(RandomFamily::rand_generator, seed, 0x1234u);
        Forwarding forwarding(*source);
        // The wrapped source is drawn from first, then the same source directly. The second round
        // starts where the first stopped, so both paths must use up the same number of bytes.
        expect_same_stream(forwarding, reference, seed, 2000);
        expect_same_stream(*source, reference, seed + 1, 2000);
    }
}

TEST(Thrash, GivesThePlainRc4BytesOverManyKeysAndDraws)
{
    std::mt19937 gen(4101);
    // Most of these lengths do not divide 256, so the key schedule ends in the middle of a key:
    // length 3 fits 85 times with one byte over.
    for (std::size_t len = 1; len <= 16; ++len) {
        for (int k = 0; k < 12; ++k) {
            std::vector<std::uint8_t> key(len);
            for (std::uint8_t& b : key)
                b = static_cast<std::uint8_t>(gen());
            // The random bytes were drawn all the same, so replacing the first two keys of each
            // length leaves the later ones unchanged.
            if (k == 0)
                key.assign(len, 0);
            if (k == 1)
                key.assign(len, 0xff);
            SCOPED_TRACE(testing::Message() << "key length " << len << ", key " << k);
            PlainRc4 reference(key);
            ThrashBytes thrash(key.data(), static_cast<int>(len));
            expect_same_stream(thrash, reference, static_cast<std::uint32_t>(len * 100 + k), 3000);
        }
    }
}

TEST(Random, CountsAndTracesEveryDrawWhateverTheSource)
{
    RandBytes rand_bytes(5);
    const std::uint8_t key[] = {1, 2, 3};
    ThrashBytes thrash(key, 3);
    // An empty script passes each draw to its fallback, so this source also tests counting past
    // the script's end.
    ScriptedBytes script({}, &rand_bytes);
    ByteSource* sources[] = {&rand_bytes, &thrash, &script};
    for (ByteSource* source : sources) {
        Random random(*source);
        std::vector<std::uint32_t> ranges;
        random.trace_ranges(&ranges);
        random.rnd(3);
        random.byte();
        random.irnd(40);
        random.rnd(1);
        // rnd(3), irnd(40) and rnd(1) count; the single byte is neither counted nor traced.
        EXPECT_EQ(random.rnd_calls(), 3u);
        EXPECT_EQ(ranges, (std::vector<std::uint32_t>{3, 40, 1}));
        EXPECT_THROW(random.rnd(0), std::logic_error);
    }
    // 13 / 4 rounds down to 3. Had rnd(0) drawn four bytes before throwing, there would be 17 and
    // the count would be 4.
    EXPECT_EQ(script.values_consumed(), 3u); // 3 values and the lone byte: 13 bytes
}

TEST(Random, JoinsFourBytesLeastSignificantFirstAndAlwaysDrawsFour)
{
    ScriptedBytes script({0x12345678u, 7u, 0xffffffffu});
    Random random(script);
    // 0x12345678 modulo 0x100000 keeps the low five hex digits. Bytes joined in the other order
    // would give 0x78563412 and so 0x63412.
    EXPECT_EQ(random.rnd(0x100000u), 0x45678u);
    EXPECT_EQ(random.rnd(1), 0u); // still consumes four bytes
    EXPECT_EQ(script.values_consumed(), 2u);
    EXPECT_EQ(random.rnd(10), 0xffffffffu % 10);
    // The three scripted values are used up and there is no fallback.
    EXPECT_THROW(random.rnd(3), std::out_of_range);
}

TEST(Thrash, IsTheRc4Keystream)
{
    // Published RC4 test vector: key "Key" gives EB 9F 77 81 B7 34 CA 72 A7 19.
    const std::uint8_t key[] = {'K', 'e', 'y'};
    ThrashBytes rc4(key, 3);
    const std::uint8_t expected[] = {0xEB, 0x9F, 0x77, 0x81, 0xB7, 0x34, 0xCA, 0x72, 0xA7, 0x19};
    for (std::uint8_t e : expected)
        EXPECT_EQ(rc4.get_rnd_byte(), e);
}

TEST(SeedFamily, OlderFamilyMixesClockAndHoldAndDiscards513Bytes)
{
    auto source = seed_family(RandomFamily::rand_generator, 1000, 0x0f0f);
    // The first 16 bytes after the skipped ones are compared, so a different number of discarded
    // bytes would show.
    RandBytes reference(1000 ^ 0x0f0f);
    for (int i = 0; i < 513; ++i)
        reference.get_rnd_byte();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(source->get_rnd_byte(), reference.get_rnd_byte());
}

TEST(SeedFamily, NewerFamilyKeysWithClockThenHoldAndDiscards1025Bytes)
{
    auto source = seed_family(RandomFamily::thrash_generator, 0x04030201u, 0x08070605u);
    // Each seed value is split least significant byte first: 0x04030201 gives 1, 2, 3, 4 and the
    // hold value 5 to 8. Swapping the two would give another key.
    const std::uint8_t key[] = {1, 2, 3, 4, 5, 6, 7, 8};
    ThrashBytes reference(key, 8);
    for (int i = 0; i < 1025; ++i)
        reference.get_rnd_byte();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(source->get_rnd_byte(), reference.get_rnd_byte());
}

TEST(NextSeedHold, OlderTakesFourBytesFirstMostSignificant)
{
    // Bytes are scripted four to a value, least significant first.
    ScriptedBytes script({0x78563412u});
    EXPECT_EQ(next_seed_hold(RandomFamily::rand_generator, script), 0x12345678u);
}

TEST(NextSeedHold, NewerKeepsTheEvenBytesSecondMostSignificant)
{
    // The script hands out 00 12 00 34 00 56 00 78; the zeros stand where bytes are dropped, so
    // keeping the wrong half would give 0.
    ScriptedBytes script({0x3400'1200u, 0x7800'5600u});
    EXPECT_EQ(next_seed_hold(RandomFamily::thrash_generator, script), 0x12345678u);
}
