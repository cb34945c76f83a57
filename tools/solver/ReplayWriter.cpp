/*
 * Turns a solved run into script text: header lines that start with a hash sign, one line per tap
 * in stored order, then a quit line. The whole text is built in memory before a byte goes to the
 * file.
 */
#include "ReplayWriter.h"

#include <sstream>

#include "system/RegularFile.h"

std::string ReplayWriter::text(const GameRunner::Setup& setup, const SolveResult& result) {
    std::ostringstream out;
    const std::string window = std::to_string(setup.width) + "x" + std::to_string(setup.height);
    out << "# A winning run of level " << setup.level << ", found by tools/solver"
        << " (bash tools/solver/solve_all.sh makes it again).\n"
        << "# morvanta --headless --mute --level " << setup.level << " --seed " << setup.seed
        << " --window " << window << " --replay THIS_FILE --data-dir FRESH_DIR\n"
        << "# level " << setup.level << "\n"
        << "# seed " << setup.seed << "\n"
        << "# window " << window << "\n"
        << "# coins " << result.coins << "\n"
        << "# won-at-frame " << result.winFrame << "\n";
    for (const ReplayTap& tap : result.taps)
        out << tap.frame << " tap " << tap.x << " " << tap.y << "\n";
    // The sum is formed before it is streamed: a win at frame 1000 gives "1240 quit".
    out << result.winFrame + kFramesAfterWin << " quit\n";
    return out.str();
}

bool ReplayWriter::write(const std::string& path, const GameRunner::Setup& setup,
                         const SolveResult& result) {
    std::string fault;
    mv::RegularFile file = mv::RegularFile::open(path, mv::RegularFile::Access::Write, fault);
    // Each step runs only if the one before it succeeded, and a failed close also makes the result
    // false.
    return file && file.writeAll(text(setup, result), fault) && file.close(fault);
}
