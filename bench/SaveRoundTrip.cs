// The save round trip in the format's own runtime: BinaryFormatter writes the record a
// well-played game saves (85 members, 208 mission entries, 45 skins, 10 scores) to memory and
// reads it back. Built with the record's classes from tests/fixtures/save/SaveReader.cs.
// Usage: SaveRoundTrip.exe <rounds>; prints "round_trip_us=<mean> bytes=<stream size>".
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

public static class SaveRoundTrip {
    static SaveData Make() {
        var d = new SaveData();
        // Every string member set, as the game writes them.
        foreach (FieldInfo f in typeof(SaveData).GetFields())
            if (f.FieldType == typeof(string)) f.SetValue(d, "");
        d.deviceId = "bench-device";
        d.totalTimePlayed = 100;
        d.questData = new Dictionary<string, int>();
        for (int q = 1; q <= 104; q++)
            for (int t = 0; t < 2; t++) d.questData["quest" + q + "task" + t] = q * t;
        d.skinData = new Dictionary<string, SkinSaveData>();
        for (int s = 0; s < 45; s++) d.skinData["skin" + s] = new SkinSaveData { unlocked = s % 2 };
        d.darorevizavHighScores = new List<HighScore>();
        for (int r = 0; r < 10; r++)
            d.darorevizavHighScores.Add(
                new HighScore { caretLoc = -1, initials = "AAA", score = 1000 - r, wave = r });
        return d;
    }

    static long RoundTrip(BinaryFormatter f, SaveData d) {
        using (var m = new MemoryStream()) {
            f.Serialize(m, d);
            long size = m.Length;
            m.Position = 0;
            var back = (SaveData)f.Deserialize(m);
            if (back.questData.Count != d.questData.Count) throw new Exception("lost missions");
            return size;
        }
    }

    public static int Main(string[] args) {
        int rounds = args.Length > 0 ? int.Parse(args[0]) : 2000;
        var d = Make();
        var f = new BinaryFormatter();
        long bytes = 0;
        for (int i = 0; i < 300; i++) bytes = RoundTrip(f, d);  // the JIT settles
        var clock = Stopwatch.StartNew();
        for (int i = 0; i < rounds; i++) bytes = RoundTrip(f, d);
        clock.Stop();
        double us = clock.Elapsed.TotalMilliseconds * 1000.0 / rounds;
        Console.WriteLine("round_trip_us=" + us.ToString(CultureInfo.InvariantCulture) +
                          " bytes=" + bytes);
        return 0;
    }
}
