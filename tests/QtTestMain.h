#pragma once
// A test main that runs under the board's own application object, so failures
// that escape a handler reach the same default handler as in the program.

#include <QTest>

#include "app/Application.h"
#include "platform/scene/Accessible.h"
#include "platform/text/Font.h"

#define VESTOGRAD_TEST_MAIN(TestClass)            \
    int main(int argc, char** argv) {             \
        app::Application application(argc, argv); \
        typeface::setUp();                        \
        scene::installAccessibility();            \
        TestClass test;                           \
        return QTest::qExec(&test, argc, argv);   \
    }
