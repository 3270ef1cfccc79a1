#pragma once
// The composition root, the one place that knows every floor: it tells the core how each scene it
// switches to is built (SceneFactory) and hands the activity the game's answers to the end of a video
// and of a share (ActivityCallbacks). Called once, before the application launches, by the desktop
// entry point and by every test and benchmark program of the game.

void wireGame();
