// Test entry for tests that need a QApplication: widgets, fonts, pictures.
#include <QApplication>
#include <QByteArray>
#include "doc/fontsubstitutes.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Chinese text in the program's serif, as the program has it (no installed font is called 宋体).
    corvanta::InstallFontSubstitutes(QStringLiteral(CORVANTA_PROGRAM_DIR "/Fonts"));
    return RUN_ALL_TESTS();
}
