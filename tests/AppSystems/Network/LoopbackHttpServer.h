/*
 * Accepts real TCP connections, so the client under test goes through actual sockets. The
 * constructor binds, listens and starts the thread; Serve polls, accepts and passes one connection
 * to Handle, which reads a request, records it and then writes the answer. The test thread and the
 * server thread share the recorded requests, under a mutex, and the atomic stop flag. A request is
 * recorded before its reply is sent, so a test that has its answer also finds the request in
 * Requests().
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the request layer's tests: one thread, one
// connection at a time, answers chosen by path.
//   /echo           200 with the request body and its content type
//   /status/<code>  that status with a short text body
//   /slow           waits two seconds before it answers (for time-outs)
//   /garbage        200 with bytes that are not MessagePack
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace AppSystems::Testing {

class LoopbackHttpServer {
public:
    struct Received {
        std::string Method, Path, ContentType, Body;
    };

    LoopbackHttpServer() {
        _listen = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port; getsockname reads the real number back for Url.
        address.sin_port = 0;
        bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(_listen, 8);
        socklen_t length = sizeof address;
        getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        // The flag comes first, then the join, then the close: closing earlier would take the
        // descriptor away while Serve still polls it.
        _stop = true;
        _thread.join();
        close(_listen);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    std::vector<Received> Requests() {
        std::lock_guard lock(_mutex);
        return _received;
    }

private:
    void Serve() {
        while (!_stop) {
            pollfd p{_listen, POLLIN, 0};
            // The 50 ms limit makes the loop look at _stop regularly even when nobody connects.
            if (poll(&p, 1, 50) <= 0) continue;
            int client = accept(_listen, nullptr, nullptr);
            if (client < 0) continue;
            Handle(client);
            close(client);
        }
    }

    // Only the copy used for searching is lowered, so name must be given in lower case and the
    // value keeps its own case.
    static std::string Header(const std::string& head, const std::string& name) {
        std::string lower = head;
        for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The line break in front ties the match to a line start, so "content-type" is not found
        // inside "x-content-type".
        auto at = lower.find("\r\n" + name + ":");
        if (at == std::string::npos) return {};
        auto start = head.find_first_not_of(' ', at + name.size() + 3);
        return head.substr(start, head.find("\r\n", start) - start);
    }

    void Handle(int client) {
        std::string data;
        char buffer[8192];
        std::size_t headEnd = std::string::npos;
        while (headEnd == std::string::npos) {
            ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            data.append(buffer, static_cast<std::size_t>(n));
            headEnd = data.find("\r\n\r\n");
        }
        // One line break is kept, so the last header line also has an end to find.
        std::string head = data.substr(0, headEnd + 2);
        std::size_t length = 0;
        if (auto text = Header(head, "content-length"); !text.empty()) length = std::stoul(text);
        std::string body = data.substr(headEnd + 4);
        while (body.size() < length) {
            ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            body.append(buffer, static_cast<std::size_t>(n));
        }
        Received r;
        r.Method = head.substr(0, head.find(' '));
        // For "GET /echo HTTP/1.1" the second space is at 9, and 9 - 3 - 1 gives the 5 characters
        // of "/echo".
        r.Path = head.substr(r.Method.size() + 1, head.find(' ', r.Method.size() + 1) - r.Method.size() - 1);
        r.ContentType = Header(head, "content-type");
        r.Body = body;
        {
            std::lock_guard lock(_mutex);
            _received.push_back(r);
        }
        int status = 200;
        std::string reply = r.Body;
        std::string type = r.ContentType;
        if (r.Path.rfind("/status/", 0) == 0) {
            status = std::stoi(r.Path.substr(8));
            reply = "status " + std::to_string(status);
            type = "text/plain";
        } else if (r.Path == "/slow") {
            // Forty naps of 50 ms make the two seconds, and the destructor need not wait them all
            // out.
            for (int i = 0; i < 40 && !_stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } else if (r.Path == "/garbage") {
            reply = std::string("\xc1\xc1\xc1", 3);
        }
        std::string out = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: " + type +
                          "\r\nContent-Length: " + std::to_string(reply.size()) + "\r\nConnection: close\r\n\r\n" + reply;
        for (std::size_t sent = 0; sent < out.size();) {
            // send may take only part of the data. MSG_NOSIGNAL turns a client that has hung up,
            // as after a time-out, into an error return instead of a SIGPIPE that ends the test
            // process.
            ssize_t n = send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::mutex _mutex;
    std::vector<Received> _received;
    std::thread _thread;
};

} // namespace AppSystems::Testing
