// The start-up floor: a bare Qt Widgets application whose one window paints
// one line of text, so that the toolkit's and the font system's own start
// are in it. After its first paint it prints one line and quits, as the
// module does with REPORTS_EXIT_AFTER_FIRST_PAGE set.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class OneLineWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawText(QPointF(20, 40), QStringLiteral("Norvasta Reports 보고서"));
    if (m_painted) return;
    m_painted = true;
    std::fputs("first-page-painted\n", stdout);
    std::fflush(stdout);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  }

 private:
  bool m_painted = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  OneLineWindow window;
  window.resize(1024, 768);
  window.show();
  return QApplication::exec();
}
