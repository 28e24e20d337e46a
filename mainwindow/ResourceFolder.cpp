/*
 * Builds the resource folder path from a working directory: it adds a trailing slash and, for a
 * path containing "trunk", a subfolder.
 */
#include "mainwindow/ResourceFolder.h"

QString ResourcePath;

QString ResourcePathFor(const QString& workingDirectory)
{
    QString path = workingDirectory;
    if (!path.endsWith('/'))
        path += '/';
    if (workingDirectory.contains("trunk"))
        path += "Resource/Vantrel/";
    return path;
}
