// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "app_icon.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

// The drawn icon against points of its geometry. The artwork's y axis points up, so the underscore
// (y = 174 in the artwork) is in the lower half of the image.
class TestAppIcon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pixels_data();
    void pixels();
    void scalesWithSize();
    void imageFileWinsWhenItLoads();
    void unreadableImageFileFallsBackToDrawing();
};

namespace {
// Passes through the test table as an int, the type of the "paint" column, and is cast back in
// pixels().
enum class Paint { transparent, tile, accent };

// Demands an alpha of exactly 0 or 255, so a half-covered pixel on an antialiased edge fails
// whatever is expected. Pick points well inside a shape or well outside it.
void checkPixel(const QImage& image, int x, int y, Paint expected) {
    const QColor c = image.pixelColor(x, y);
    switch (expected) {
    case Paint::transparent:
        QCOMPARE(c.alpha(), 0);
        break;
    case Paint::tile:
        QCOMPARE(c.alpha(), 255);
        QVERIFY2(c.red() <= 14 && c.green() <= 14 && c.blue() <= 14, qPrintable(c.name()));
        break;
    case Paint::accent:
        QCOMPARE(c.alpha(), 255);
        // Each channel may be off by 3, so red passes from 206 to 212, green from 12 to 18 and
        // blue from 28 to 34.
        QVERIFY2(qAbs(c.red() - 209) <= 3 && qAbs(c.green() - 15) <= 3 && qAbs(c.blue() - 31) <= 3,
                 qPrintable(c.name()));
        break;
    }
}
} // namespace

void TestAppIcon::pixels_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("paint");
    QTest::newRow("corner outside the rounded square") << 3 << 3 << int(Paint::transparent);
    // The borders are already painted at 23 pixels from the edge, but only along the straight
    // sides; near the corner the rounding still leaves this point outside.
    QTest::newRow("inside a rounded corner's cut-off") << 20 << 20 << int(Paint::transparent);
    QTest::newRow("top border, centre") << 256 << 23 << int(Paint::accent);
    QTest::newRow("left border, centre") << 23 << 256 << int(Paint::accent);
    QTest::newRow("inside, above the prompt") << 256 << 100 << int(Paint::tile);
    QTest::newRow("inside, right of the chevron tip") << 300 << 256 << int(Paint::tile);
    QTest::newRow("chevron tip") << 235 << 256 << int(Paint::accent);
    // Both arms are tested 41 pixels left of the tip: 41 above its row (256 - 215) and 41 below it
    // (297 - 256).
    QTest::newRow("chevron upper arm") << 194 << 215 << int(Paint::accent);
    QTest::newRow("chevron lower arm") << 194 << 297 << int(Paint::accent);
    QTest::newRow("underscore, lower half") << 330 << 338 << int(Paint::accent);
    // Row 174 is 512 - 338, where the underscore would land if the y axis were not flipped.
    QTest::newRow("mirror of the underscore stays dark") << 330 << 174 << int(Paint::tile);
}

void TestAppIcon::pixels() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, paint);
    // The table's coordinates hold for the default size only, which is why the size is checked
    // before the pixel.
    const QImage icon = drawAppIcon();
    QCOMPARE(icon.size(), QSize(512, 512));
    checkPixel(icon, x, y, Paint(paint));
}

void TestAppIcon::scalesWithSize() {
    const QImage small = drawAppIcon(128);
    QCOMPARE(small.size(), QSize(128, 128));
    checkPixel(small, 0, 0, Paint::transparent);
    // 235 / 4 = 58.75 and 256 / 4 = 64, rounded down.
    checkPixel(small, 58, 64, Paint::accent); // chevron tip at a quarter scale
    // 330 / 4 = 82.5 and 338 / 4 = 84.5, rounded down.
    checkPixel(small, 82, 84, Paint::accent); // underscore
    checkPixel(small, 64, 25, Paint::tile);
}

void TestAppIcon::imageFileWinsWhenItLoads() {
    QTemporaryDir dir;
    QImage blue(64, 64, QImage::Format_ARGB32);
    // Blue occurs nowhere in the drawing, and the drawing is transparent at its corners, so a blue
    // pixel at (2, 2) can only come from the file.
    blue.fill(Qt::blue);
    const QString path = dir.filePath(QStringLiteral("AppIcon.png"));
    QVERIFY(blue.save(path));
    const QImage shown = iconFromImageFileOrDrawn(path).pixmap(64, 64).toImage();
    QCOMPARE(shown.pixelColor(2, 2), QColor(Qt::blue));
}

void TestAppIcon::unreadableImageFileFallsBackToDrawing() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AppIcon.icns"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not an image at all");
    // Closing flushes the text to disk before the icon code opens the file.
    file.close();
    // Three ways to have no image: a file that cannot be decoded, a path without a file, and a
    // resource name with nothing behind it.
    for (const QString& candidate : {path, dir.filePath(QStringLiteral("missing.png")), QStringLiteral(":/AppIcon")}) {
        const QIcon icon = iconFromImageFileOrDrawn(candidate);
        // A QIcon made from a bad file name can be non-null and still give no pixmap, so the
        // pixels are checked as well.
        QVERIFY(!icon.isNull());
        const QImage shown = icon.pixmap(512, 512).toImage();
        checkPixel(shown, 3, 3, Paint::transparent);
        checkPixel(shown, 235, 256, Paint::accent);
    }
    // Without a bundled image the application icon is the drawn one.
    checkPixel(applicationIcon().pixmap(512, 512).toImage(), 330, 338, Paint::accent);
}

QTEST_MAIN(TestAppIcon)
#include "test_app_icon.moc"
