#pragma once
// The programs' --help in plain words: each option once, with the name of
// its value (FILE, N) where it takes one and its description, without the
// command-line library's notes on types and exclusions.

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

class PlainHelp : public CLI::Formatter {
public:
    std::string make_option_opts(const CLI::Option* option) const override {
        const std::string& value = option->get_option_text();
        return value.empty() ? std::string() : " " + value;
    }
};

/// Gives `app` the plain help, and a help flag described as the others are.
inline void use_plain_help(CLI::App& app) {
    app.formatter(std::make_shared<PlainHelp>());
    app.set_help_flag("-h,--help", "print these options and exit");
}
