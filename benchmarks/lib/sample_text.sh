# Sourced by the editor benchmarks: make_text BYTES FILE writes the sample text they share.
# Ragged paragraphs of words, lines of 20 to 100 characters, blank lines between paragraphs,
# CR LF line ends, exactly the given size (the text the editor benchmarks use).
make_text() { # bytes file
  awk -v limit="$1" 'BEGIN {
    ORS = "\r\n";
    srand(11);
    split("the editor keeps one flat buffer of text and moves lines with block moves while " \
          "a cache of the last line found makes each step short screen field layout record " \
          "margin paragraph word wrap reformat column window status help message", w, " ");
    total = 0;
    while (total < limit) {
      lines = int(rand() * 8) + 2;
      for (l = 0; l < lines && total < limit; l++) {
        len = int(rand() * 80) + 20; line = "";
        while (length(line) < len) line = line (line == "" ? "" : " ") w[int(rand() * 45) + 1];
        if (total + length(line) + 2 > limit) line = substr(line, 1, limit - total - 2);
        print line; total += length(line) + 2;
      }
      if (total + 2 < limit) { print ""; total += 2; }
    }
  }' > "$2"
}
