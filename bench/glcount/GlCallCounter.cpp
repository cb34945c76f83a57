// A stand-in for the GL library that counts what a renderer asks of GL: SDL
// loads it as its GL library (SDL_OPENGL_LIBRARY names this file); it hands
// every GLX call on to the real libGL.so.1, which it links, and wraps the GL
// entry points SDL fetches through glXGetProcAddressARB so that draw calls,
// texture binds and buffer swaps are counted. morvanta_gl_counts reads them.

#include <dlfcn.h>

#include <atomic>
#include <cstring>

namespace {

using Proc = void (*)();
using GetProc = Proc (*)(const unsigned char*);
using DrawArrays = void (*)(unsigned, int, int);
using DrawElements = void (*)(unsigned, int, unsigned, const void*);
using BindTexture = void (*)(unsigned, unsigned);
using SwapBuffers = void (*)(void*, unsigned long);

std::atomic<unsigned long> gDraws{0};
std::atomic<unsigned long> gBinds{0};
std::atomic<unsigned long> gSwaps{0};
DrawArrays gDrawArrays = nullptr;
DrawElements gDrawElements = nullptr;
BindTexture gBindTexture = nullptr;
SwapBuffers gSwapBuffers = nullptr;

void* realGl() {
    static void* handle = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
    return handle;
}

template <typename F>
F realSymbol(const char* name) {
    void* gl = realGl();
    return gl != nullptr ? reinterpret_cast<F>(dlsym(gl, name)) : nullptr;
}

void countDrawArrays(unsigned mode, int first, int count) {
    gDraws.fetch_add(1, std::memory_order_relaxed);
    gDrawArrays(mode, first, count);
}

void countDrawElements(unsigned mode, int count, unsigned type, const void* indices) {
    gDraws.fetch_add(1, std::memory_order_relaxed);
    gDrawElements(mode, count, type, indices);
}

void countBindTexture(unsigned target, unsigned texture) {
    gBinds.fetch_add(1, std::memory_order_relaxed);
    gBindTexture(target, texture);
}

void countSwapBuffers(void* display, unsigned long drawable) {
    gSwaps.fetch_add(1, std::memory_order_relaxed);
    gSwapBuffers(display, drawable);
}

/// The counting wrapper for `name`, after keeping the real entry point.
Proc wrap(const char* name, Proc real) {
    if (real == nullptr) {
        return nullptr;
    }
    if (std::strcmp(name, "glDrawArrays") == 0) {
        gDrawArrays = reinterpret_cast<DrawArrays>(real);
        return reinterpret_cast<Proc>(&countDrawArrays);
    }
    if (std::strcmp(name, "glDrawElements") == 0) {
        gDrawElements = reinterpret_cast<DrawElements>(real);
        return reinterpret_cast<Proc>(&countDrawElements);
    }
    if (std::strcmp(name, "glBindTexture") == 0) {
        gBindTexture = reinterpret_cast<BindTexture>(real);
        return reinterpret_cast<Proc>(&countBindTexture);
    }
    if (std::strcmp(name, "glXSwapBuffers") == 0) {
        gSwapBuffers = reinterpret_cast<SwapBuffers>(real);
        return reinterpret_cast<Proc>(&countSwapBuffers);
    }
    return real;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) Proc glXGetProcAddressARB(const unsigned char* name) {
    static GetProc real = realSymbol<GetProc>("glXGetProcAddressARB");
    return real != nullptr ? wrap(reinterpret_cast<const char*>(name), real(name)) : nullptr;
}

__attribute__((visibility("default"))) Proc glXGetProcAddress(const unsigned char* name) {
    return glXGetProcAddressARB(name);
}

__attribute__((visibility("default"))) void glXSwapBuffers(void* display, unsigned long drawable) {
    static SwapBuffers real = realSymbol<SwapBuffers>("glXSwapBuffers");
    if (real != nullptr) {
        gSwapBuffers = real;
        countSwapBuffers(display, drawable);
    }
}

/// Draw calls, texture binds and buffer swaps counted so far.
__attribute__((visibility("default"))) void morvanta_gl_counts(unsigned long out[3]) {
    out[0] = gDraws.load();
    out[1] = gBinds.load();
    out[2] = gSwaps.load();
}
}
