// The VKT configuration tool.

#include <QApplication>

#include "ui/program.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  return ProgramBlock();
}
