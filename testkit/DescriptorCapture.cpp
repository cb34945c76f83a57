#include "DescriptorCapture.h"

#include <unistd.h>

namespace mv::test {

DescriptorCapture::DescriptorCapture(int descriptor)
    : _descriptor(descriptor), _file(std::tmpfile()), _saved(dup(descriptor)) {
    // What the C streams still hold was written before the capture.
    std::fflush(nullptr);
    if (_file != nullptr && _saved >= 0 && dup2(fileno(_file), _descriptor) >= 0) {
        return;
    }
    // Nothing can be captured: the descriptor stays as it was, and `take` gives "".
    if (_file != nullptr) {
        std::fclose(_file);
        _file = nullptr;
    }
}

DescriptorCapture::~DescriptorCapture() {
    take();
}

std::string DescriptorCapture::take() {
    if (_file == nullptr) {
        if (_saved >= 0) {
            close(_saved);
            _saved = -1;
        }
        return {};
    }
    std::fflush(nullptr);
    dup2(_saved, _descriptor);
    close(_saved);
    _saved = -1;
    std::string text;
    std::rewind(_file);
    for (int c = std::fgetc(_file); c != EOF; c = std::fgetc(_file)) {
        text.push_back(static_cast<char>(c));
    }
    std::fclose(_file);
    _file = nullptr;
    return text;
}

}  // namespace mv::test
