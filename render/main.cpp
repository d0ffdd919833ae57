// trelvix-render: frames of the Trelvix control painted without a screen.
#include <iostream>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "render/RenderCommand.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Image files need only Qt's core application (for its image format plugins): no display.
    QCoreApplication application(argc, argv);
    std::ios::sync_with_stdio(false);
    return trelvix::render::RunRender(arguments, std::cout, std::cerr);
}
