#pragma once
// Helpers for the menu screen tests: a stand-in activity that counts the ads
// requests, a recorder of settings writes, and finders for nodes of a layer.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestHarness.h"
#include "core/base/Ref.h"
#include "core/director/Director.h"
#include "core/nodes/Node.h"
#include "core/nodes/Scene.h"
#include "core/render/RenderView.h"
#include "storage/SettingsStore.h"
#include "system/JavaBridge.h"

namespace screens_test {

/// A stand-in activity offering every ads method; counts the calls by method name.
class AdsActivity : public mv::JavaBridgeImpl {
  public:
    /// Calls per Java method name ("showInterstitialAd", ...).
    std::map<std::string, int> calls;
    /// What "isRewardedReady" answers.
    bool rewardedReady = true;

    bool getStaticMethodInfo(mv::JavaMethodInfo& info, const std::string&,
                             const std::string& methodName, const std::string&) override {
        _names.push_back(methodName);
        info.classID = &_names.back();
        return true;
    }
    void callStaticVoidMethod(const mv::JavaMethodInfo& info) override { ++calls[nameOf(info)]; }
    bool callStaticBooleanMethod(const mv::JavaMethodInfo& info) override {
        ++calls[nameOf(info)];
        return rewardedReady;
    }
    void deleteLocalRef(const mv::JavaMethodInfo&) override {}

  private:
    static const std::string& nameOf(const mv::JavaMethodInfo& info) {
        return *static_cast<const std::string*>(info.classID);
    }
    std::vector<std::string> _names{};
};

/// Installs an AdsActivity for the lifetime of the guard.
class InstalledActivity {
  public:
    InstalledActivity() {
        auto activity = std::make_unique<AdsActivity>();
        _activity = activity.get();
        mv::JavaBridge::install(std::move(activity));
    }
    ~InstalledActivity() { mv::JavaBridge::install(nullptr); }
    InstalledActivity(const InstalledActivity&) = delete;
    InstalledActivity& operator=(const InstalledActivity&) = delete;
    AdsActivity& operator*() const { return *_activity; }
    AdsActivity* operator->() const { return _activity; }

  private:
    AdsActivity* _activity = nullptr;
};

/// Records every set and flush of the shared settings store as text:
/// "key=value" for writes and "flush" for flushes.
class SettingsLog {
  public:
    SettingsLog() {
        mv::SettingsStore::shared().setObserver([this](const mv::SettingsEvent& e) {
            if (e.kind == mv::SettingsEvent::Kind::Flush) {
                events.push_back("flush");
            } else if (e.kind != mv::SettingsEvent::Kind::Clear) {
                events.push_back(e.key + "=" + std::to_string(e.value));
            }
        });
    }
    ~SettingsLog() { mv::SettingsStore::shared().setObserver({}); }
    SettingsLog(const SettingsLog&) = delete;
    SettingsLog& operator=(const SettingsLog&) = delete;
    std::vector<std::string> events;
};

/// Drops every scene, action and listener, as a restart of the game would,
/// but keeps the harness's view.
inline void restartDirector() {
    mv::test::EngineTestHarness::restartDirector();
}

/// The children of `parent` that are of type T, in drawing order.
template <class T>
std::vector<T*> childrenOfType(const mv::Node* parent) {
    std::vector<T*> found;
    for (mv::Node* child : parent->getChildren()) {
        if (auto* typed = dynamic_cast<T*>(child)) {
            found.push_back(typed);
        }
    }
    return found;
}

/// The first child of `parent` of type T, or null.
template <class T>
T* firstChildOfType(const mv::Node* parent) {
    auto found = childrenOfType<T>(parent);
    return found.empty() ? nullptr : found.front();
}

/// The first layer of type T in the running scene (tag or not), or null.
template <class T>
T* runningLayer() {
    mv::Scene* running = mv::Director::getInstance().getRunningScene();
    return running == nullptr ? nullptr : firstChildOfType<T>(running);
}

/// A node's content height times its scale.
inline float shownHeight(const mv::Node* node) {
    return node->getContentSize().height * node->getScaleY();
}

/// A node's content width times its scale.
inline float shownWidth(const mv::Node* node) {
    return node->getContentSize().width * node->getScaleX();
}

}  // namespace screens_test
