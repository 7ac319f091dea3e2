// The .NET side of the codec comparison: the binary formatter under Mono, timed on the record of
// a save file. Compiled as Game.exe, so its assembly is the one the file's library record names.
//   mono Game.exe FILE
// reads the record from FILE, prints the length of its own serialization of it, then for each
// line on standard input (a duration in milliseconds) times serializing the record into memory
// and deserializing it back for that long and prints "ENCODE_US DECODE_US", each per record.
using System;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public static class FormatterTiming {
  const int Batch = 20;  // records between clock reads

  static int Main(string[] args) {
    if (args.Length != 1) {
      Console.Error.WriteLine("usage: Game.exe FILE");
      return 2;
    }
    var formatter = new BinaryFormatter();
    object record;
    using (var file = File.OpenRead(args[0])) record = formatter.Deserialize(file);
    var stream = new MemoryStream();
    formatter.Serialize(stream, record);
    Console.WriteLine(stream.Length);
    string line;
    while ((line = Console.ReadLine()) != null) {
      double budget = double.Parse(line, CultureInfo.InvariantCulture);
      long records = 0;
      var encode = new Stopwatch();
      var decode = new Stopwatch();
      var round = Stopwatch.StartNew();
      while (round.Elapsed.TotalMilliseconds < budget || records == 0) {
        encode.Start();
        for (int i = 0; i < Batch; ++i) {
          stream.SetLength(0);
          formatter.Serialize(stream, record);
        }
        encode.Stop();
        decode.Start();
        for (int i = 0; i < Batch; ++i) {
          stream.Position = 0;
          formatter.Deserialize(stream);
        }
        decode.Stop();
        records += Batch;
      }
      Console.WriteLine(String.Format(CultureInfo.InvariantCulture, "{0:R} {1:R}",
                                      encode.Elapsed.TotalMilliseconds * 1000 / records,
                                      decode.Elapsed.TotalMilliseconds * 1000 / records));
    }
    return 0;
  }
}
