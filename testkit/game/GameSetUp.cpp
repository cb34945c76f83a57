#include "game/GameSetUp.h"

#include "HeadlessEngine.h"
#include "app/GameRoutes.h"
#include "base/SharedValues.h"

namespace mv::test {

void setUpGame() {
    SharedValues::reset();
    GameRoutes::install();
}

namespace {
// Added when the program starts, before any test or run sets the engine up.
[[maybe_unused]] const bool kAdded = (HeadlessEngine::addSetUpStep(&setUpGame), true);
}  // namespace

}  // namespace mv::test
