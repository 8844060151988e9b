/*
 * Pins the random streams down to single bytes, from the plain generator up to the seeding of a
 * run. The byte sources are checked first, then how Random joins bytes into a number, then how a
 * clock value and a seed hold select a stream and how the next hold is taken from one. The seeding
 * tests build their reference from the byte sources tested above them, so a fault there shows up
 * in both places.
 */
#include "core/random.h"

#include <gtest/gtest.h>

using namespace core;

TEST(LcgRand, FollowsTheReferenceRecurrence)
{
    LcgRand r;
    r.srand(1);
    std::uint64_t state = 1;
    for (int i = 0; i < 5; ++i) {
        // The state wraps at 64 bits, and the result is the 31 bits from bit 21 up.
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
        r.rand();
        const std::uint32_t second = r.rand();
        r.rand();
        r.rand();
        EXPECT_EQ(bytes.get_rnd_byte(), second & 0xff);
    }
}

TEST(Random, JoinsFourBytesLeastSignificantFirstAndAlwaysDrawsFour)
{
    ScriptedBytes script({0x12345678u, 7u, 0xffffffffu});
    Random random(script);
    // The remainder of 0x12345678 by 0x100000 is its low 20 bits, 0x45678.
    EXPECT_EQ(random.rnd(0x100000u), 0x45678u);
    EXPECT_EQ(random.rnd(1), 0u); // still consumes four bytes
    EXPECT_EQ(script.values_consumed(), 2u);
    EXPECT_EQ(random.rnd(10), 0xffffffffu % 10);
    // All three scripted values are used up, so the next draw throws instead of starting over.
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
    // The two numbers are combined by exclusive or: 0x03e8 ^ 0x0f0f = 0x0ce7.
    RandBytes reference(1000 ^ 0x0f0f);
    for (int i = 0; i < 513; ++i)
        reference.get_rnd_byte();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(source->get_rnd_byte(), reference.get_rnd_byte());
}

TEST(SeedFamily, NewerFamilyKeysWithClockThenHoldAndDiscards1025Bytes)
{
    auto source = seed_family(RandomFamily::thrash_generator, 0x04030201u, 0x08070605u);
    // Clock and hold go into the key least significant byte first: 1 to 4 from the clock, 5 to 8
    // from the hold.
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
    // The script hands out 12, 34, 56, 78, and the first byte becomes the top one.
    EXPECT_EQ(next_seed_hold(RandomFamily::rand_generator, script), 0x12345678u);
}

TEST(NextSeedHold, NewerKeepsTheEvenBytesSecondMostSignificant)
{
    // The bytes come out as 00 12 00 34 00 56 00 78, and the first of each pair is dropped.
    ScriptedBytes script({0x3400'1200u, 0x7800'5600u});
    EXPECT_EQ(next_seed_hold(RandomFamily::thrash_generator, script), 0x12345678u);
}
