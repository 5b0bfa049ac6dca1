#include "CommandLine.h"

#include <algorithm>

namespace fbase {

bool Arguments::has(const std::string& flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

std::optional<std::string> Arguments::value(const std::string& option) const {
    const auto it = values.find(option);
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

Arguments parseArguments(int argc, char** argv, std::initializer_list<const char*> valued,
                         std::initializer_list<const char*> flags) {
    Arguments args;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (optionsEnd || arg.size() < 2 || arg[0] != '-') {
            args.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        std::optional<std::string> inlineValue;
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg.resize(eq);
        }
        if (arg == "--password" || arg == "-p")
            throw UsageError(
                "пароль в командной строке не принимается: его видят другие пользователи "
                "компьютера; запишите его в файл и укажите --password-file ФАЙЛ");
        if (std::find_if(valued.begin(), valued.end(), [&](const char* o) { return arg == o; }) != valued.end()) {
            if (!inlineValue) {
                if (i + 1 >= argc)
                    throw UsageError("после " + arg + " нужно значение");
                inlineValue = argv[++i];
            }
            if (args.values.count(arg))
                throw UsageError(arg + " указан дважды");
            args.values[arg] = *inlineValue;
            continue;
        }
        if (!inlineValue &&
            std::find_if(flags.begin(), flags.end(), [&](const char* o) { return arg == o; }) != flags.end()) {
            args.flags.push_back(arg);
            continue;
        }
        throw UsageError("неизвестный параметр " + arg);
    }
    return args;
}

std::filesystem::path argumentPath(const std::string& arg) { return std::filesystem::path(arg); }

std::string displayPath(const std::filesystem::path& p) {
    const auto u8 = p.u8string();
    return std::string(u8.begin(), u8.end());
}

}  // namespace fbase
