#!/bin/sh
# Strips a binary for the package as Debian's own packaging tools do: the
# symbols not needed to run it, and the compiler's notes and comments.
#   strip.sh [OPTIONS...] FILE   (CMake's install passes the file last)
exec strip --remove-section=.comment --remove-section=.note --strip-unneeded "$@"
