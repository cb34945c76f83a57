// The test kit's capture of a file descriptor: what is written to it while the capture
// lives, through the C streams or straight to the descriptor, and nothing written
// before or after; the descriptor is put back, also when captures nest.

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "DescriptorCapture.h"

namespace {

void writeRaw(int descriptor, const std::string& text) {
    ASSERT_EQ(write(descriptor, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

TEST(DescriptorCaptureTest, TakesWhatIsWrittenWhileItLivesAndPutsTheDescriptorBack) {
    struct Stream {
        int descriptor;
        std::FILE* file;
    };
    for (const Stream stream : {Stream{STDOUT_FILENO, stdout}, Stream{STDERR_FILENO, stderr}}) {
        SCOPED_TRACE(stream.descriptor);
        // Checked only once both captures ended: a failure is printed to these streams.
        std::string inside, takenTwice, outside;
        {
            mv::test::DescriptorCapture outer(stream.descriptor);
            std::fputs("before,", stream.file);  // may still sit in the stream's buffer
            {
                mv::test::DescriptorCapture inner(stream.descriptor);
                writeRaw(stream.descriptor, "straight,");
                std::fputs("through the stream,", stream.file);
                inside = inner.take();
                takenTwice = inner.take();
                std::fputs("after,", stream.file);
            }
            outside = outer.take();
        }
        EXPECT_EQ(inside, "straight,through the stream,");
        EXPECT_EQ(takenTwice, "");
        EXPECT_EQ(outside, "before,after,");
    }
}

}  // namespace
