/* A stand-in for xdg-open that records which descriptors it was started with: their numbers,
 * one a line, into the file named by ZELVANE_DESCRIPTOR_LOG. The descriptor that lists them is
 * not counted. The file appears whole, under its name, once the list is complete. */
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>

int main(void) {
  const char* log = getenv("ZELVANE_DESCRIPTOR_LOG");
  if (!log) return 2;
  int fds[1024];
  int count = 0;
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return 2;
  for (struct dirent* entry; (entry = readdir(dir)) != NULL;) {
    if (entry->d_name[0] == '.') continue;
    const int fd = atoi(entry->d_name);
    if (fd != dirfd(dir) && count < 1024) fds[count++] = fd;
  }
  closedir(dir);

  char partial[4096];
  snprintf(partial, sizeof partial, "%s.partial", log);
  FILE* out = fopen(partial, "w");
  if (!out) return 2;
  for (int i = 0; i < count; ++i) fprintf(out, "%d\n", fds[i]);
  fclose(out);
  return rename(partial, log) == 0 ? 0 : 2;
}
