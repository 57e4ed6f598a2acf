#include <QFile>

#include "../LayoutReader.h"
#include "../SysUtils.h"

std::vector<char> LoadResource(const std::string& path)
{
    QFile file(":/" + QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) throw EReadError("The program holds no resource " + path);
    const QByteArray data = file.readAll();
    return std::vector<char>(data.begin(), data.end());
}
