// The fingerprint of a sequence of values: the same values in the same order
// give the same fingerprint, and any change of one bit or of the order shows.

#include "system/StateHash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Feed = std::function<void(mv::StateHash&)>;

std::string hexOf(const Feed& feed) {
    mv::StateHash hash;
    feed(hash);
    return hash.hex();
}

// The committed replays hold fingerprints: the format must never drift.
// Expected values worked out apart from this code (FNV-1a over little-endian bytes).
TEST(StateHash, KeepsItsFormatFnv1aOverLittleEndianBytes) {
    EXPECT_EQ(mv::StateHash().hex(), "cbf29ce484222325");
    EXPECT_EQ(hexOf([](mv::StateHash& h) { h.addBool(false); }), "af63bd4c8601b7df");
    EXPECT_EQ(hexOf([](mv::StateHash& h) {
                  h.addFloat(1.5f);
                  h.addInt(-2);
                  h.addBool(true);
                  h.addText("a");
              }),
              "5da4bff2361005b0");
}

TEST(StateHash, EveryChangedBitOrOrderGivesAnotherFingerprint) {
    const Feed base = [](mv::StateHash& h) {
        h.addFloat(1.5f);
        h.addInt(7);
        h.addBool(true);
        h.addText("coins");
    };
    const std::vector<std::pair<const char*, Feed>> changed = {
        {"float one step up",
         [](mv::StateHash& h) {
             h.addFloat(std::nextafter(1.5f, 2.0f));
             h.addInt(7);
             h.addBool(true);
             h.addText("coins");
         }},
        {"int",
         [](mv::StateHash& h) {
             h.addFloat(1.5f);
             h.addInt(8);
             h.addBool(true);
             h.addText("coins");
         }},
        {"bool",
         [](mv::StateHash& h) {
             h.addFloat(1.5f);
             h.addInt(7);
             h.addBool(false);
             h.addText("coins");
         }},
        {"text",
         [](mv::StateHash& h) {
             h.addFloat(1.5f);
             h.addInt(7);
             h.addBool(true);
             h.addText("coin");
         }},
        {"order",
         [](mv::StateHash& h) {
             h.addInt(7);
             h.addFloat(1.5f);
             h.addBool(true);
             h.addText("coins");
         }},
    };
    const std::string reference = hexOf(base);
    EXPECT_EQ(hexOf(base), reference);
    for (const auto& [what, feed] : changed) {
        EXPECT_NE(hexOf(feed), reference) << what;
    }
}

TEST(StateHash, FloatsCountByTheirBitsSoSignedZerosDiffer) {
    EXPECT_NE(hexOf([](mv::StateHash& h) { h.addFloat(0.0f); }),
              hexOf([](mv::StateHash& h) { h.addFloat(-0.0f); }));
    // Texts carry their length: "ab" + "c" is not "a" + "bc".
    EXPECT_NE(hexOf([](mv::StateHash& h) {
                  h.addText("ab");
                  h.addText("c");
              }),
              hexOf([](mv::StateHash& h) {
                  h.addText("a");
                  h.addText("bc");
              }));
}

}  // namespace
