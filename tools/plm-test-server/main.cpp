// plm-test-server [--data <fixture.json>]: serves on 127.0.0.1, prints its root on the first line of
// standard output, and stops when standard input closes.
#include <cstring>
#include <iostream>
#include <string>

#include <plmtest/PlmTestServer.h>

int main(int argc, char** argv) {
    PlmServerData data;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            std::string error;
            if (!data.LoadFile(argv[++i], error)) {
                std::cerr << "plm-test-server: " << error << '\n';
                return 2;
            }
        } else {
            std::cerr << "usage: plm-test-server [--data <fixture.json>]\n";
            return 2;
        }
    }
    PlmTestServer server(std::move(data));
    if (!server.Start()) {
        std::cerr << "plm-test-server: cannot listen on 127.0.0.1\n";
        return 1;
    }
    std::cout << server.Root() << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    server.Stop();
    return 0;
}
