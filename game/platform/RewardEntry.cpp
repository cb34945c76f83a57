/*
 * Holds one process-wide handler and runs it on each reported reward; the JNI export forwards to
 * that same path.
 */
#include "platform/RewardEntry.h"

#include <utility>

namespace {

std::function<void()>& rewardHandler() {
    static std::function<void()> handler;
    return handler;
}

}  // namespace

void setRewardHandler(std::function<void()> handler) {
    rewardHandler() = std::move(handler);
}

void rewardPlayerAndroid() {
    // Calling an empty std::function would throw, so this test comes first.
    if (rewardHandler()) {
        rewardHandler()();
    }
}

#ifdef MORVANTA_HAVE_JNI
extern "C" JNIEXPORT void JNICALL
Java_com_morvanta_game_AppActivity_rewardPlayerAndroid(JNIEnv* /*env*/, jclass /*type*/) {
    rewardPlayerAndroid();
}
#endif
