#pragma once

// pictile's main: flags, a back end, the scenes and the frame loop. Returns the exit status.
int RunApp(int argc, char** argv);
