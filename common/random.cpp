/*
 * Supplies pseudo-random bytes and joins them into the words that Random draws. seed_family builds
 * a generator from a clock value and a hold value and discards its first bytes; next_seed_hold
 * then draws a new hold value from a source, which moves that source on. Byte order is fixed
 * throughout, and changing it would change every number that follows.
 */
#include "common/random.h"

#include <stdexcept>
#include <utility>

namespace common {

ThrashBytes::ThrashBytes(const std::uint8_t* key, int len)
{
    std::uint8_t k[256];
    // The key is repeated by copying from entries already filled: with a key of three bytes, k[3]
    // is k[0]. So len must be at least 1.
    for (int p = 0; p < 256; ++p)
        k[p] = p < len ? key[p] : k[p - len];
    for (int p = 0; p < 256; ++p)
        s_[p] = static_cast<std::uint8_t>(p);
    unsigned j = 0;
    for (int p = 0; p < 256; ++p) {
        j = (j + s_[p] + k[p]) & 0xffU;
        std::swap(s_[p], s_[j]);
    }
    i_ = 0;
    j_ = 0;
}

ScriptedBytes::ScriptedBytes(std::vector<std::uint32_t> values, ByteSource* fallback)
    : fallback_(fallback)
{
    bytes_.reserve(values.size() * 4);
    for (std::uint32_t v : values)
        for (int b = 0; b < 4; ++b)
            bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
}

std::uint8_t ScriptedBytes::get_rnd_byte()
{
    if (next_byte_ < bytes_.size())
        return bytes_[next_byte_++];
    if (fallback_ == nullptr)
        throw std::out_of_range("scripted byte source exhausted");
    // Counting goes on past the script's end, so that bytes drawn from the fallback are counted
    // too.
    ++next_byte_;
    return fallback_->get_rnd_byte();
}

std::uint32_t Random::other_word()
{
    if (thrash_ != nullptr)
        return thrash_->word();
    return interface_word();
}

// Out of line, so that other_word stays a leaf: the RC4 word then fits in the
// registers a call may clobber, and saves and restores none.
std::uint32_t Random::interface_word()
{
    std::uint32_t value = 0;
    for (int b = 0; b < 4; ++b)
        value |= static_cast<std::uint32_t>(source_->get_rnd_byte()) << (8 * b);
    return value;
}

void Random::record(std::uint32_t r) { trace_->push_back(r); }

void Random::zero_range() { throw std::logic_error("rnd(0)"); }

std::unique_ptr<ByteSource> seed_family(RandomFamily family, std::uint32_t time_value,
                                        std::uint32_t seed_hold)
{
    if (family == RandomFamily::rand_generator) {
        // 513 bytes are dropped here and 1025 below; one more or less would shift the whole
        // stream.
        auto source = std::make_unique<RandBytes>(time_value ^ seed_hold);
        for (int n = 0; n < 513; ++n)
            source->get_rnd_byte();
        return source;
    }
    std::uint8_t key[8];
    for (int b = 0; b < 4; ++b) {
        key[b] = static_cast<std::uint8_t>(time_value >> (8 * b));
        key[4 + b] = static_cast<std::uint8_t>(seed_hold >> (8 * b));
    }
    auto source = std::make_unique<ThrashBytes>(key, 8);
    for (int n = 0; n < 1025; ++n)
        source->get_rnd_byte();
    return source;
}

// Bytes 12 34 56 78 give 0x12345678 in the first family; the other needs 00 12 00 34 00 56 00 78
// for the same value.
std::uint32_t next_seed_hold(RandomFamily family, ByteSource& source)
{
    std::uint32_t value = 0;
    if (family == RandomFamily::rand_generator) {
        // Four bytes, the first one drawn most significant.
        for (int b = 0; b < 4; ++b)
            value = (value << 8) | source.get_rnd_byte();
    } else {
        // Eight bytes; the second, fourth, sixth and eighth are kept, the
        // second most significant.
        for (int b = 0; b < 4; ++b) {
            source.get_rnd_byte();
            value = (value << 8) | source.get_rnd_byte();
        }
    }
    return value;
}

} // namespace common
