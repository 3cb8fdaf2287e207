Z
