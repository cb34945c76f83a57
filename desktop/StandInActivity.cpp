/*
 * Answers the bridge in two steps: a lookup by name and signature hands out a numbered handle, and
 * a later call turns that handle back into a table row and records its name before acting on it.
 * The list of reward countdowns ties the rest together: showRewarded fills it, the boolean answer
 * depends on it being empty, and advanceFrame empties it, so a promised reward arrives only if the
 * host keeps advancing frames. The overlay is optional, and each use of it checks for null first.
 */
#include "StandInActivity.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "AdOverlay.h"
#include "system/Log.h"
#include "system/RegularFile.h"

namespace morvanta::desktop {
namespace {

constexpr const char* kTag = "activity";
constexpr const char* kVoidSignature = "()V";
constexpr const char* kBooleanSignature = "()Z";

}  // namespace

StandInActivity::StandInActivity(Config config, std::function<void()> onReward,
                                 std::function<void()> openPrivacyPolicy)
    : _config(std::move(config)),
      _onReward(std::move(onReward)),
      _openPrivacyPolicy(std::move(openPrivacyPolicy)) {}

// Built on the first call and unchanged afterwards, so a row's place can serve as a method handle.
// showRewarded, for example, sits at index 4 and gets handle 5.
const std::vector<StandInActivity::Method>& StandInActivity::methods() {
    static const std::vector<Method> table = {
        {"showInterstitialAd", kVoidSignature, &StandInActivity::showInterstitialAd},
        {"setAdMobVisible", kVoidSignature, &StandInActivity::setAdMobVisible},
        {"setAdMobHidden", kVoidSignature, &StandInActivity::setAdMobHidden},
        {"isRewardedReady", kBooleanSignature, &StandInActivity::isRewardedReady},
        {"showRewarded", kVoidSignature, &StandInActivity::showRewarded},
        {"showPrivacyPolicy", kVoidSignature, &StandInActivity::showPrivacyPolicy},
    };
    return table;
}

// Name and signature must both match, so asking for isRewardedReady as "()V" fails like an unknown
// name. On failure info is left untouched and no reference is counted; each success adds one,
// which deleteLocalRef takes back.
bool StandInActivity::getStaticMethodInfo(mv::JavaMethodInfo& info, const std::string& className,
                                          const std::string& methodName,
                                          const std::string& signature) {
    if (className != kClassName) {
        return false;
    }
    const auto& table = methods();
    for (size_t i = 0; i < table.size(); ++i) {
        if (methodName == table[i].name && signature == table[i].signature) {
            // The handles are opaque to the caller: the method's place in the
            // table (plus one, so that it is never null) identifies it.
            info.env = this;
            info.classID = this;
            info.methodID = reinterpret_cast<void*>(static_cast<uintptr_t>(i + 1));
            ++_openReferences;
            return true;
        }
    }
    return false;
}

// Reverses the numbering of getStaticMethodInfo: with six rows, handles 1 to 6 map to indexes 0 to
// 5, while 0 and 7 are refused. The class is checked too, because another activity's handle would
// carry the same small number.
const StandInActivity::Method* StandInActivity::methodOf(const mv::JavaMethodInfo& info) const {
    const auto index = reinterpret_cast<uintptr_t>(info.methodID);
    if (info.classID != this || index == 0 || index > methods().size()) {
        mv::Log::warn(kTag, "call of a method that this activity did not hand out");
        return nullptr;
    }
    return &methods()[index - 1];
}

void StandInActivity::record(const Method& method) {
    _calls.emplace_back(method.name);
    if (!_config.logPath.empty()) {
        // Reopened per call, so that the log stays whole whatever the host does next.
        std::string fault;
        mv::RegularFile log =
            mv::RegularFile::open(_config.logPath, mv::RegularFile::Access::Append, fault);
        const bool written = log && log.writeAll(std::string(method.name) + "\n", fault);
        // Warns only on the first of a run of failed appends; a successful append clears the flag,
        // so a later failure is reported again.
        if (!written && !_logFailed) {
            mv::Log::warn(kTag, "cannot append to the activity log: " + fault);
        }
        _logFailed = !written;
    }
}

void StandInActivity::callStaticVoidMethod(const mv::JavaMethodInfo& info) {
    const Method* method = methodOf(info);
    if (method == nullptr) {
        return;
    }
    // Compared as strings, since two const char* would compare addresses. The check stands before
    // record, so a mismatched call reaches neither the list nor the log.
    if (std::string(method->signature) != kVoidSignature) {
        mv::Log::warn(kTag, std::string(method->name) + " called as a void method");
        return;
    }
    record(*method);
    (this->*method->run)();
}

bool StandInActivity::callStaticBooleanMethod(const mv::JavaMethodInfo& info) {
    const Method* method = methodOf(info);
    if (method == nullptr) {
        return false;
    }
    if (std::string(method->signature) != kBooleanSignature) {
        mv::Log::warn(kTag, std::string(method->name) + " called as a boolean method");
        return false;
    }
    // The row's run function is empty and not called; the answer is computed directly, which works
    // because the table has a single "()Z" row. A second boolean method would need its own answer.
    record(*method);
    // Like a real ad network: no second video is ready while one plays.
    return _config.rewardedReady && _rewardCountdowns.empty();
}

void StandInActivity::deleteLocalRef(const mv::JavaMethodInfo& info) {
    if (info.classID == this && _openReferences > 0) {
        --_openReferences;
    }
}

void StandInActivity::showInterstitialAd() {
    if (_overlay != nullptr) {
        _overlay->showInterstitial();
    }
}

void StandInActivity::setAdMobVisible() {
    if (_overlay != nullptr) {
        _overlay->setBannerVisible(true);
    }
}

void StandInActivity::setAdMobHidden() {
    if (_overlay != nullptr) {
        _overlay->setBannerVisible(false);
    }
}

void StandInActivity::showRewarded() {
    if (!_rewardCountdowns.empty()) {
        mv::Log::warn(kTag, "showRewarded refused: a video is already playing");
        return;
    }
    // The refusal above keeps this list at one entry or none. With the default of 120, the 120th
    // advanceFrame brings the count to 0 and the reward is due.
    _rewardCountdowns.push_back(_config.rewardDelayFrames);
    if (_overlay != nullptr) {
        _overlay->showRewarded(_config.rewardDelayFrames);
    }
}

void StandInActivity::showPrivacyPolicy() {
    if (_openPrivacyPolicy) {
        _openPrivacyPolicy();
    }
}

void StandInActivity::showNotice(const std::string& text) {
    mv::Log::info(kTag, "notice: " + text);
    if (_overlay != nullptr) {
        _overlay->showNotice(text);
    }
}

void StandInActivity::advanceFrame() {
    if (_overlay != nullptr) {
        _overlay->advanceFrame();
    }
    for (int& countdown : _rewardCountdowns) {
        --countdown;
    }
    // Take the due rewards out first: a reward handler may ask for another video.
    const auto due = std::stable_partition(_rewardCountdowns.begin(), _rewardCountdowns.end(),
                                           [](int countdown) { return countdown > 0; });
    // Counted before the erase, which invalidates the iterator.
    const auto dueCount = static_cast<size_t>(std::distance(due, _rewardCountdowns.end()));
    _rewardCountdowns.erase(due, _rewardCountdowns.end());
    for (size_t i = 0; i < dueCount; ++i) {
        reportReward();
    }
}

void StandInActivity::reportReward() {
    if (_onReward) {
        _onReward();
    }
}

}  // namespace morvanta::desktop
