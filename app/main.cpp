#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Ovalith");
  QWidget window;
  window.setWindowTitle("Ovalith");
  window.setFixedSize(300, 385);
  window.show();
  return app.exec();
}
