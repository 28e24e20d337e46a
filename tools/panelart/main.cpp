// kwo-panelart: writes the status monitor's pictures, LED bitmaps and icon into a folder.
//
//   kwo-panelart <folder>

#include <cstdio>
#include <string>

#include <QDir>
#include <QCoreApplication>
#include <QImageWriter>

#include "tools/panelart/PanelArt.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kwo-panelart <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "kwo-panelart: cannot create %s\n", argv[1]);
        return 1;
    }
    // The icon writer is a plug-in; it needs the application's plug-in paths.
    QCoreApplication application(argc, argv);
    for (const panelart::Resource& resource : panelart::AllResources()) {
        const QString path = folder + "/" + QString::fromStdString(resource.fileName);
        QImageWriter writer(path, resource.fileName.ends_with(".ico") ? "ico" : "bmp");
        if (!writer.write(resource.image)) {
            std::fprintf(stderr, "kwo-panelart: %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
            return 1;
        }
    }
    return 0;
}
