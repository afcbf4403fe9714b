// SPDX-License-Identifier: MIT
// An HTTPS server on 127.0.0.1 for the certificate test of update-cty. The openssl program makes
// a key and a self-signed certificate for 127.0.0.1 in a folder of the test's, then serves the
// files of that folder's www/ with `openssl s_server -WWW` on a free port until the object goes
// away, pass or fail. No authority vouches for the certificate, so a client that checks
// certificates refuses the server; FetchTrusting shows that a client which trusts the
// certificate is served, so that a refusal has no other cause.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class LoopbackTlsServer {
 public:
  explicit LoopbackTlsServer(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_ / "www");
    // A certificate for the very address the client asks for, valid now: the only fault a
    // client can find with it is that no authority it knows signed it.
    const int made =
        Openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                 "-nodes", "-keyout", Key(), "-out", Certificate(), "-days", "1", "-subj",
                 "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"},
                "/dev/null", folder_ / "req.out");
    if (made == 0) Start();
  }

  ~LoopbackTlsServer() {
    if (server_ > 0) {
      ::kill(server_, SIGKILL);
      ::waitpid(server_, nullptr, 0);
    }
    if (drain_.joinable()) drain_.join();  // ends at the end of the server's output
    if (output_ >= 0) ::close(output_);
  }

  LoopbackTlsServer(const LoopbackTlsServer&) = delete;
  LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

  bool running() const { return port_ != 0; }

  // `bytes` as the file `name`, served at /name.
  void Serve(const std::string& name, std::string_view bytes) const {
    std::ofstream(folder_ / "www" / name, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  std::string Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
  }

  // The whole answer (head and body) to GET `path` from a client that trusts the certificate and
  // checks it against 127.0.0.1; empty when the connection or the check fails.
  std::string FetchTrusting(const std::string& path) const {
    const std::filesystem::path request = folder_ / "request", answer = folder_ / "answer";
    std::ofstream(request, std::ios::binary) << "GET " << path << " HTTP/1.0\r\n\r\n";
    // -quiet waits for the server to close the connection after its answer.
    const int status =
        Openssl({"s_client", "-connect", "127.0.0.1:" + std::to_string(port_), "-CAfile",
                 Certificate(), "-verify_return_error", "-verify_ip", "127.0.0.1", "-quiet"},
                request, answer);
    return status == 0 ? Read(answer) : std::string();
  }

  // What the openssl programs wrote to standard error, for a failure's message.
  std::string Log() const { return Read(folder_ / "openssl.log"); }

 private:
  std::string Key() const { return (folder_ / "key.pem").string(); }
  std::string Certificate() const { return (folder_ / "certificate.pem").string(); }

  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static std::vector<char*> Pointers(std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  // openssl ARGS... with standard input from `in`, standard output to `out` and standard error
  // added to the log; its exit status, or -1.
  int Openssl(std::vector<std::string> args, const std::filesystem::path& in,
              const std::filesystem::path& out) const {
    args.insert(args.begin(), BAZVIK_OPENSSL_PATH);
    const std::vector<char*> argv = Pointers(args);
    const std::string inPath = in.string(), outPath = out.string(), log = LogPath();
    const pid_t child = ::fork();
    if (child == 0) {
      // Only async-signal-safe calls from here on, then the program itself.
      const int inFd = ::open(inPath.c_str(), O_RDONLY);
      const int outFd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int errFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      if (inFd < 0 || outFd < 0 || errFd < 0 || ::dup2(inFd, 0) < 0 || ::dup2(outFd, 1) < 0 ||
          ::dup2(errFd, 2) < 0) {
        ::_exit(125);
      }
      ::execv(argv[0], argv.data());
      ::_exit(126);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string LogPath() const { return (folder_ / "openssl.log").string(); }

  // Starts s_server in www/ and reads the port it listens on from its standard output.
  void Start() {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return;
    std::vector<std::string> args{BAZVIK_OPENSSL_PATH, "s_server", "-accept",
                                  "127.0.0.1:0",       "-WWW",     "-cert",
                                  Certificate(),       "-key",     Key()};
    const std::vector<char*> argv = Pointers(args);
    const std::string www = (folder_ / "www").string(), log = LogPath();
    const pid_t test = ::getpid();
    server_ = ::fork();
    if (server_ == 0) {
      // The server ends with the test process, also with one killed before its destructors ran.
      if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != test) ::_exit(125);
      const int inFd = ::open("/dev/null", O_RDONLY);
      const int errFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      if (inFd < 0 || errFd < 0 || ::dup2(inFd, 0) < 0 || ::dup2(pipe[1], 1) < 0 ||
          ::dup2(errFd, 2) < 0 || ::chdir(www.c_str()) != 0) {
        ::_exit(125);
      }
      ::execv(argv[0], argv.data());
      ::_exit(126);
    }
    ::close(pipe[1]);
    output_ = pipe[0];
    if (server_ < 0) return;
    // Once it listens, s_server writes "ACCEPT 127.0.0.1:PORT" (the port the system chose).
    constexpr std::string_view kAccept = "ACCEPT 127.0.0.1:";
    std::string text;
    char buffer[256];
    for (;;) {
      const std::size_t at = text.find(kAccept);
      const std::size_t end = at == std::string::npos ? at : text.find('\n', at);
      if (end != std::string::npos) {
        port_ = static_cast<unsigned short>(std::stoi(text.substr(at + kAccept.size())));
        break;
      }
      const ssize_t got = ::read(output_, buffer, sizeof buffer);
      if (got <= 0) return;  // the server ended before it listened
      text.append(buffer, static_cast<std::size_t>(got));
    }
    // The rest of its output is read and dropped, so that a full pipe never stops it.
    drain_ = std::thread([fd = output_] {
      char dropped[256];
      while (::read(fd, dropped, sizeof dropped) > 0) {
      }
    });
  }

  std::filesystem::path folder_;
  pid_t server_ = -1;
  int output_ = -1;
  unsigned short port_ = 0;
  std::thread drain_;
};
