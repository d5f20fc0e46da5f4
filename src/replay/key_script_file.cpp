#include "replay/key_script_file.h"

#include <cstring>
#include <istream>

#include "common/descriptor_buffer.h"
#include "common/regular_file.h"

KeyScriptFile read_key_script_file(const std::string& path) {
    KeyScriptFile file;
    // Anything but a regular file is refused unopened or unread: a folder
    // would play as an empty script, a pipe wait for its writer, a device
    // read without end.
    const OpenedFile opened = open_to_read(path);
    if (!opened.file) {
        file.error = "cannot read " + path + ": " + opened.why;
        return file;
    }
    DescriptorBuffer buffer(opened.file.get());
    std::istream in(&buffer);
    file.script = read_key_script(in);
    if (buffer.error() != 0) {
        file.error = "cannot read " + path + ": " + std::strerror(buffer.error());
    } else if (file.script.error) {
        file.error = file.script.error->message();
    }
    return file;
}
