// Built with the core's settings by the test core_cannot_include_qt, which passes only when
// this include fails to build.
#include <QObject>
