/*
 * Decodes query bodies in two separate steps: zlib inflation in memory, then an XML walk that
 * collects the function, version and named parameters of each call. Both work on a local result
 * and move it to the caller's output only on success, so a failed read leaves that output as it
 * was. The caller inflates first, as the XML step expects plain text.
 */
#include <plmtest/PlmRequestReader.h>

#include <zlib.h>

#include <pugixml.hpp>

bool PlmRequestReader::Inflate(std::string_view deflated, std::string& out, std::size_t limit) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    stream.avail_in = static_cast<uInt>(deflated.size());
    std::string result;
    char buffer[16384];
    int code = Z_OK;
    while (code == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        code = inflate(&stream, Z_NO_FLUSH);
        if (code != Z_OK && code != Z_STREAM_END)
            break;
        result.append(buffer, sizeof buffer - stream.avail_out);
        // Checked after each chunk, so the text passes the limit by at most one 16384-byte buffer.
        if (result.size() > limit) {
            code = Z_MEM_ERROR;
            break;
        }
        // Input used up with room left in the buffer means nothing more can come out. A full
        // buffer may leave output pending, so then the loop goes round again.
        if (code == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            code = Z_DATA_ERROR; // the stream ended before its end marker
            break;
        }
    }
    inflateEnd(&stream);
    if (code != Z_STREAM_END)
        return false;
    out = std::move(result);
    return true;
}

bool PlmRequestReader::ReadCalls(std::string_view body, std::vector<PlmServerCall>& calls,
                                 std::string& error) {
    if (body.starts_with("<?xml")) {
        const auto end = body.find("?>");
        if (end == std::string_view::npos) {
            error = "unterminated XML declaration";
            return false;
        }
        body.remove_prefix(end + 2);
    }
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(body.data(), body.size());
    if (!parsed) {
        error = parsed.description();
        return false;
    }
    const pugi::xml_node sequence = document.child("executeSequence");
    if (!sequence) {
        error = "no executeSequence element";
        return false;
    }
    std::vector<PlmServerCall> read;
    for (const pugi::xml_node execute : sequence.children("execute")) {
        PlmServerCall call;
        call.function = execute.child_value("function");
        call.version = execute.child_value("version");
        // A repeated name keeps its last text.
        for (const pugi::xml_node param : execute.child("params").children("param"))
            call.params[param.attribute("name").value()] = param.text().get();
        read.push_back(std::move(call));
    }
    calls = std::move(read);
    return true;
}
