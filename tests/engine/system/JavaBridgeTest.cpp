/*
 * Checks the static slot that holds the installed bridge implementation and the lookups passed
 * through it. A fake knowing one method is installed, queried and taken out again, while a counter
 * owned by the test shows when it is destroyed. The slot is shared by the tests, so it has to be
 * left empty: the first test expects nothing installed.
 */
#include "system/JavaBridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Knows one method, "Act.ping" with signature "()Z".
class FakeBridge : public mv::JavaBridgeImpl {
  public:
    explicit FakeBridge(int* destroyed) : _destroyed(destroyed) {}
    ~FakeBridge() override { ++*_destroyed; }
    bool getStaticMethodInfo(mv::JavaMethodInfo& info, const std::string& className,
                             const std::string& methodName, const std::string& signature) override {
        if (className != "Act" || methodName != "ping" || signature != "()Z") {
            return false;
        }
        // The member's address serves as an ID that the test can compare with this very object.
        info.methodID = &_marker;
        return true;
    }
    void callStaticVoidMethod(const mv::JavaMethodInfo&) override {}
    bool callStaticBooleanMethod(const mv::JavaMethodInfo&) override { return true; }
    void deleteLocalRef(const mv::JavaMethodInfo&) override {}

    int _marker = 0;

  private:
    int* _destroyed;
};

TEST(JavaBridge, LookupsFailWithoutAnImplementation) {
    ASSERT_EQ(mv::JavaBridge::get(), nullptr);
    mv::JavaMethodInfo info;
    EXPECT_FALSE(mv::JavaBridge::getStaticMethodInfo(info, "Act", "ping", "()Z"));
}

TEST(JavaBridge, InstalledImplementationAnswersAndIsHandedBack) {
    int destroyed = 0;
    auto fake = std::make_unique<FakeBridge>(&destroyed);
    // Kept for comparisons, since install takes over the ownership.
    FakeBridge* raw = fake.get();
    EXPECT_EQ(mv::JavaBridge::install(std::move(fake)), nullptr);
    EXPECT_EQ(mv::JavaBridge::get(), raw);

    mv::JavaMethodInfo info;
    EXPECT_TRUE(mv::JavaBridge::getStaticMethodInfo(info, "Act", "ping", "()Z"));
    EXPECT_EQ(info.methodID, &raw->_marker);
    mv::JavaMethodInfo other;
    // Only the return type differs here, which is enough for the lookup to fail.
    EXPECT_FALSE(mv::JavaBridge::getStaticMethodInfo(other, "Act", "ping", "()V"));
    EXPECT_FALSE(mv::JavaBridge::getStaticMethodInfo(other, "Other", "ping", "()Z"));

    std::unique_ptr<mv::JavaBridgeImpl> old = mv::JavaBridge::install(nullptr);
    EXPECT_EQ(old.get(), raw);
    EXPECT_EQ(mv::JavaBridge::get(), nullptr);
    // Removing the fake hands it back alive; it dies when the returned pointer is reset.
    EXPECT_EQ(destroyed, 0);
    old.reset();
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
