/*
 * Flushes the recorder, reads its file back into memory, adds an end line and writes the result
 * under a temporary name before moving it to the target.
 */
#include "replay/recording_copy.h"

#include <cstdio>
#include <fstream>
#include <iterator>

std::string copy_recording(Recorder& recorder, const std::string& to) {
    if (!recorder.recording()) return "nothing is being recorded";
    recorder.flush();
    // A failed write in flush() closes the recorder's file, which shows here.
    if (!recorder.recording()) return "the recording could not be written";
    std::ifstream in(recorder.path(), std::ios::binary);
    if (!in) return "the recording could not be read";
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text += std::to_string(recorder.updates()) + " end\n";
    const std::string temporary = to + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return "the copy could not be written";
    }
    // Renaming only after a complete write keeps a partial copy from replacing `to`.
    if (std::rename(temporary.c_str(), to.c_str()) != 0) return "the copy could not be written";
    return "";
}
