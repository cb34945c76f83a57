// The director's own end. A process that exits with scenes still running frees every
// node and texture they hold, also when the host never ended the game, but leaves the
// view with its window to the system; the host's orderly end closes the view as well.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/Sequence.h"
#include "core/base/Ref.h"
#include "core/director/Director.h"
#include "core/nodes/Node.h"
#include "core/nodes/Scene.h"
#include "core/render/NullRenderDevice.h"
#include "core/render/RenderView.h"
#include "core/render/Texture.h"

using namespace mv;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What the child process has left, read after every static of the process has ended.
struct Left {
    bool child = false;
    bool orderly = false;
    int nodes = 0;
    int texturesFreedByTheView = 0;
    bool viewDeviceGone = false;
};
Left gLeft;

// The view's device: notes when it is asked to free a texture, and when it goes.
class WatchedDevice : public NullRenderDevice {
  public:
    WatchedDevice() : NullRenderDevice(Size(640, 360)) {}
    ~WatchedDevice() override { gLeft.viewDeviceGone = true; }
    void releaseTexture(TextureId id) override {
        ++gLeft.texturesFreedByTheView;
        NullRenderDevice::releaseTexture(id);
    }
};

// A node that counts itself and holds a texture made on the view's device.
class Counted : public Node {
  public:
    static Counted* create() {
        auto* node = new Counted();
        node->autorelease();
        return node;
    }
    ~Counted() override { --gLeft.nodes; }

  private:
    Counted() {
        ++gLeft.nodes;
        const uint8_t pixel[4] = {255, 255, 255, 255};
        RenderDevice& device = Director::getInstance().getRenderDevice();
        _texture = Texture::create(device.createTexture(1, 1, pixel), "");
    }
    RefPtr<Texture> _texture;
};

// Runs as the last end of the child process: see kCheckRegistered.
void checkWhatIsLeft() {
    if (!gLeft.child) {
        return;
    }
    const int refs = Ref::liveObjectCount();
    const int refsLeft = gLeft.orderly ? 0 : 1;  // the view, left to the system
    const bool viewClosed = gLeft.orderly;
    const bool freedOnTheView = gLeft.texturesFreedByTheView > 0;
    if (gLeft.nodes == 0 && refs == refsLeft && gLeft.viewDeviceGone == viewClosed &&
        freedOnTheView == gLeft.orderly) {
        return;
    }
    std::fprintf(stderr,
                 "left at the end: %d nodes, %d objects; view device %s, %d textures freed on "
                 "it\n",
                 gLeft.nodes, refs, gLeft.viewDeviceGone ? "gone" : "kept",
                 gLeft.texturesFreedByTheView);
    std::_Exit(1);
}

// Exit handlers and statics end in the reverse order of their making. Registered while
// the program starts, before main, the check runs after the director and everything
// else the process made has ended, however many tests ran before in this process.
[[maybe_unused]] const bool kCheckRegistered = std::atexit(checkWhatIsLeft) == 0;

// Leaves something in every place the director keeps nodes, then exits: after the
// host's orderly end when `orderly`, else straight away (as a process killed by exit()).
[[noreturn]] void fillTheDirectorAndExit(bool orderly) {
    gLeft.child = true;
    gLeft.orderly = orderly;
    Director& director = Director::getInstance();
    director.setRenderView(RenderView::createWithDevice("end", std::make_unique<WatchedDevice>()));
    Scene* below = Scene::create();
    below->addChild(Counted::create());
    director.runWithScene(below);
    Scene* running = Scene::create();
    Counted* held = Counted::create();
    running->addChild(held);
    director.pushScene(running);
    director.tick(kFrame);

    Scene* next = Scene::create();
    next->addChild(Counted::create());
    director.replaceScene(next);  // still pending
    Counted::create();            // held by the pool alone
    director.setOverlay(Counted::create());
    RefPtr<Node> scheduled(Counted::create());
    held->schedule([scheduled](float) {}, 1.0f, "keep");
    RefPtr<Node> acted(Counted::create());
    held->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(1.0f), CallFunc::create([acted] {})})));
    RefPtr<Node> posted(Counted::create());
    director.getGameThreadQueue().post([posted] {});
    scheduled = acted = posted = nullptr;
    if (orderly) {
        director.reset();
    }
    std::exit(0);
}

TEST(DirectorEnd, AProcessThatExitsFreesEveryNodeAndClosesTheViewOnlyInAnOrderlyEnd) {
    for (bool orderly : {false, true}) {
        SCOPED_TRACE(orderly ? "after the host's end" : "without the host's end");
        EXPECT_EXIT(fillTheDirectorAndExit(orderly), testing::ExitedWithCode(0), "");
    }
}

}  // namespace
