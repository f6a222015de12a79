#include "game/app/tarn_app.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv, argv + argc);
    return ProjectTarn::TarnApp().Run(args);
}
