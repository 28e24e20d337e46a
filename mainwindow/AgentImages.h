#pragma once
// The small pictures of the main window, drawn in code: the agent icons and the alarm list's
// images.

#include <QIcon>

// 32 x 32: a device with a green lamp when it answers, a red one when it does not.
QIcon AgentImage(bool answers);
// 16 x 16: image `index` (0 to 4) of the alarm list, a round lamp: 0 green, 1 dark, 2 red,
// 3 yellow-green, 4 orange.
QIcon DetectImage(int index);
