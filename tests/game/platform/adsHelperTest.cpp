/*
 * Checks that the adsHelper functions reach the right methods of the Java activity, using a fake
 * bridge that records each step. The table pairs a function with the method name, signature and
 * kind of call it must lead to, and the parameterized tests run every row with the method present
 * and with it missing. The fixture swaps the fake in before a test and puts the earlier bridge
 * back after it. The remaining tests cover the boolean answer and having no bridge at all.
 */
#include "platform/adsHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "FakeJavaBridge.h"

namespace {

struct AdsCall {
    const char* name;
    std::function<void()> call;
    std::string method;
    // JNI notation: ()V takes no arguments and returns nothing, ()Z returns a boolean.
    std::string signature;
    std::string callKind;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const AdsCall& c, std::ostream* os) {
    *os << c.name;
}

// The list is a local static, built on first use, so it does not depend on the order in which
// globals are initialized.
const std::vector<AdsCall>& adsCalls() {
    static const std::vector<AdsCall> calls = {
        {"showInterstitial", [] { adsHelper::showInterstitial(); }, "showInterstitialAd", "()V",
         "void"},
        {"setAdMobBannerVisible", [] { adsHelper::setAdMobBannerVisible(); }, "setAdMobVisible",
         "()V", "void"},
        {"setAdMobBannerHidden", [] { adsHelper::setAdMobBannerHidden(); }, "setAdMobHidden", "()V",
         "void"},
        {"isRewardedAdReady", [] { adsHelper::isRewardedAdReady(); }, "isRewardedReady", "()Z",
         "bool"},
        {"showRewardedAd", [] { adsHelper::showRewardedAd(); }, "showRewarded", "()V", "void"},
        {"showPolicy", [] { adsHelper::showPolicy(); }, "showPrivacyPolicy", "()V", "void"},
    };
    return calls;
}

class AdsHelperCall : public testing::TestWithParam<AdsCall> {
  protected:
    void SetUp() override {
        auto fake = std::make_unique<FakeJavaBridge>();
        // The raw pointer is taken before the move hands the fake to the bridge. It stays valid
        // until TearDown, where putting the old bridge back gives up the fake.
        _fake = fake.get();
        _saved = mv::JavaBridge::install(std::move(fake));
    }
    void TearDown() override { mv::JavaBridge::install(std::move(_saved)); }

    std::string methodId() const {
        return std::string(kAppActivityClassName) + "." + GetParam().method + " " +
               GetParam().signature;
    }

    FakeJavaBridge* _fake = nullptr;

  private:
    std::unique_ptr<mv::JavaBridgeImpl> _saved;
};

TEST_P(AdsHelperCall, CallsItsActivityMethodAndDeletesTheReference) {
    _fake->methods.insert(methodId());
    GetParam().call();
    // The whole log is compared, so an extra call, a changed order or a reference that is not
    // deleted after the call fails the test.
    const std::vector<std::string> expected = {"find " + methodId(),
                                               GetParam().callKind + " " + GetParam().method,
                                               "delete " + GetParam().method};
    EXPECT_EQ(_fake->events, expected);
}

TEST_P(AdsHelperCall, MissingMethodMakesNoCall) {
    GetParam().call();
    // A failed lookup yields no reference, so neither a call nor a delete may follow.
    const std::vector<std::string> expected = {"find " + methodId()};
    EXPECT_EQ(_fake->events, expected);
}

INSTANTIATE_TEST_SUITE_P(Functions, AdsHelperCall, testing::ValuesIn(adsCalls()),
                         [](const testing::TestParamInfo<AdsCall>& p) { return p.param.name; });

// Reuses the parameterized fixture just for its bridge swap. Its tests use TEST_F and have no
// parameter, so they must not call GetParam or methodId.
class AdsHelperReady : public AdsHelperCall {};

TEST_F(AdsHelperReady, AnswersWhatTheActivityAnswers) {
    _fake->methods.insert(std::string(kAppActivityClassName) + ".isRewardedReady ()Z");
    _fake->booleanAnswer = true;
    EXPECT_TRUE(adsHelper::isRewardedAdReady());
    _fake->booleanAnswer = false;
    EXPECT_FALSE(adsHelper::isRewardedAdReady());
}

TEST_F(AdsHelperReady, MissingMethodAnswersFalse) {
    // The fake would answer true, so a false result shows that the missing method was noticed.
    _fake->booleanAnswer = true;
    EXPECT_FALSE(adsHelper::isRewardedAdReady());
}

TEST(AdsHelperWithoutBridge, CallsDoNothingAndReadyIsFalse) {
    auto saved = mv::JavaBridge::install(nullptr);
    adsHelper::showInterstitial();
    adsHelper::setAdMobBannerVisible();
    adsHelper::setAdMobBannerHidden();
    adsHelper::showRewardedAd();
    adsHelper::showPolicy();
    EXPECT_FALSE(adsHelper::isRewardedAdReady());
    mv::JavaBridge::install(std::move(saved));
}

}  // namespace
