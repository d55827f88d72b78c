// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/play_game.h"

#include <new>
#include <string>

#include "platform/host_result.h"
#include "platform/locations.h"

namespace tileeng {

// Runs the game and turns the exception that ends it into an exit status, with running out of
// memory reported as one of the game's own run-time errors.
int PlayGame(Game& game, Platform& platform, const ErrorLines& err) {
  try {
    game.Run();
  } catch (const ProgramEnd&) {
    return FinishProgram(platform, err);
  } catch (const RuntimeError& error) {
    return ReportRuntimeError(platform, error, err);
  } catch (const std::bad_alloc&) {
    return ReportRuntimeError(platform, RuntimeError(kOutOfMemory, loc::kStringSpace), err);
  } catch (const HostFailure& failure) {
    err(std::string("tileeng: ") + failure.what());
    // The status returned here is dropped: a host failure exits with 1.
    FinishProgram(platform, err);
    return 1;
  }
}

}  // namespace tileeng
