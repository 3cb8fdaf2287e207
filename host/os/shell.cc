#include "host/os/shell.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace qv::host::os {

bool RunShellCommand(std::string_view command, bool wait) {
  std::string text(command);
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (!wait) {
      // A second fork leaves the command to init, so no child of ours is left unreaped.
      pid_t grandchild = fork();
      if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
      int null_input = open("/dev/null", O_RDONLY);
      if (null_input >= 0) dup2(null_input, 0);
    }
    execl("/bin/sh", "sh", "-c", text.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return wait || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace qv::host::os
