// The solo-run command: one solo game without a screen (SoloSession) for a number of frames,
// with the lockstep audit of the server and its client compared every frame. The program's
// main only hands over its arguments and the game's root maker, so tests run the same code
// with roots of their own.
//
//     solo-run [--size WxH] [--client-size WxH] [--frames N] [--frame-time SECONDS]
//              [--wave N] [--players 1|2] [--waves N] [--autopilot] [--audit-out FILE]
//     solo-run --help
//
// --size: the screen of the server and the clients (default 800x600); --client-size: the
// clients' own screen; --frames: frames after the client has joined (default 600);
// --frame-time: the fixed step (default 1/60 s); --wave: the wave the game starts at;
// --players 2: a second local client; --waves: run until the game has finished that many
// waves (failing when the frames, unbounded unless given, run out first); --autopilot: the
// test autopilot's volleys bring the enemies down (testAutopilotVolley) and the ships take no
// damage (the session's bInvincibleShips); --audit-out: every audit entry of the server and the
// client written to FILE as it is recorded, one line each ("S " or "C " before it), so that the
// records of two runs (two builds) can be compared with diff; --help: the usage and the options
// on `out`, status 0. Exit status 0 when the game ran its frames in lockstep (one line on
// `out`), 1 when the sides differ (the first difference with its neighbours on `err`, the
// differing objects named), the game could not start or a level planet's level could not be
// loaded (the places looked at on `err`: levelFilePlaces), 2 for a wrong option. The story
// sequences the client showed between the planets (each planet's set-up plays its own, the won
// game its ending, every scene to its end at the fixed step) are listed with the game time they
// took.
#pragma once

#include <string>
#include <vector>

#include "session/SoloSession.h"

int runSoloCommand(const std::vector<std::string>& args, const SoloSession::RootMaker& rootMaker, std::string& out,
                   std::string& err);
