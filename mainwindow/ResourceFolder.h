#pragma once
// Where the program finds its device pictures, LED bitmaps and icon.

#include <QString>

// The folder of the device pictures, LED bitmaps and icon: the working directory at start-up,
// ending with "/". Set by the main window's constructor.
extern QString ResourcePath;
// The resource folder for a working directory: the directory itself, or its
// "Resource/Vantrel/" folder when the directory's path contains "trunk".
QString ResourcePathFor(const QString& workingDirectory);
