#!/bin/sh
# aria2c's hook once a torrent has downloaded (before it seeds): marks the finish beside the file,
# as the swarm benchmark's other clients do. aria2c passes the GID, the number of files and the
# path of the first file.
touch "$3.done"
