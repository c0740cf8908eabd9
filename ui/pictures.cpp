/*
 * Turns the name of a compiled-in picture into a pixmap, from ready pixels where RawPicture gives
 * an image and otherwise by decoding the Qt resource; the program icon is gathered from such
 * loads.
 */
#include "ui/pictures.h"

#include <QByteArray>
#include <QImageReader>
#include <QString>

#include "ui/raw_pictures.h"

QPixmap LoadPicture(const char* name)
{
    // The skin and the frame are shown from the build's ready pixels.
    if (const QImage raw = RawPicture(name); !raw.isNull())
        return QPixmap::fromImage(raw);
    const QByteArray file(name);
    // The format is what follows the last dot, "gif" for "skin.gif"; without a dot it is the whole
    // name.
    QImageReader reader(QStringLiteral(":/") + QString::fromLatin1(file), file.mid(file.lastIndexOf('.') + 1));
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon LoadProgramIcon()
{
    QIcon icon;
    for (const char* name : {"icon_16.png", "icon_22.png", "icon_24.png", "icon_32.png", "icon_48.png",
                             "icon_64.png", "icon_128.png", "icon_256.png"})
        icon.addPixmap(LoadPicture(name));
    return icon;
}
