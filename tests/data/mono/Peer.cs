// Mono's BinaryFormatter as the peer of our save-file format, driven by the tests and
// benchmarks. Values travel as text lines "name token" per member, "record" before each
// record and "null" for a null list element. Tokens: i:INT, f:FLOAT-BITS, d:DOUBLE-BITS,
// b:0|1, s:UTF8-HEX, n (null text).
//   write KIND IN.txt OUT.bin    serialise the values of IN.txt
//   read KIND IN.bin             deserialise and print the values
//   bench ITERATIONS             time serialising and parsing a full player in memory
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

static class Peer {
    static Type RecordType(string kind) {
        switch (kind) {
            case "player": return typeof(PlayerData);
            case "task": return typeof(TaskInfo);
            case "online": return typeof(OnlineRewardInfo);
            case "withdrawal": return typeof(WithdrawalRecordInfo);
            case "skin": return typeof(SkinInfo);
        }
        throw new ArgumentException("unknown kind " + kind);
    }

    static FieldInfo[] Fields(Type type) {
        return type.GetFields(BindingFlags.Public | BindingFlags.Instance);
    }

    static object Parse(string token, Type type) {
        if (token == "n") return null;
        string v = token.Substring(2);
        switch (token[0]) {
            case 'i': return int.Parse(v);
            case 'f': return BitConverter.ToSingle(BitConverter.GetBytes(uint.Parse(v)), 0);
            case 'd': return BitConverter.Int64BitsToDouble(long.Parse(v));
            case 'b': return v == "1";
            case 's':
                byte[] bytes = new byte[v.Length / 2];
                for (int i = 0; i < bytes.Length; i++) bytes[i] = Convert.ToByte(v.Substring(i * 2, 2), 16);
                // Interned, so that equal texts are one object, as in the game's own records.
                return String.Intern(Encoding.UTF8.GetString(bytes));
        }
        throw new ArgumentException("bad token " + token);
    }

    static string Format(object value) {
        if (value == null) return "n";
        if (value is int) return "i:" + value;
        if (value is float) return "f:" + BitConverter.ToUInt32(BitConverter.GetBytes((float)value), 0);
        if (value is double) return "d:" + BitConverter.DoubleToInt64Bits((double)value);
        if (value is bool) return (bool)value ? "b:1" : "b:0";
        StringBuilder hex = new StringBuilder("s:");
        foreach (byte b in Encoding.UTF8.GetBytes((string)value)) hex.Append(b.ToString("x2"));
        return hex.ToString();
    }

    static List<object> ReadValues(string kind, string file) {
        Type type = RecordType(kind);
        List<object> records = new List<object>();
        object current = null;
        foreach (string line in File.ReadAllLines(file)) {
            if (line.Length == 0) continue;
            if (line == "record") { current = Activator.CreateInstance(type); records.Add(current); continue; }
            if (line == "null") { current = null; records.Add(null); continue; }
            int space = line.IndexOf(' ');
            FieldInfo field = type.GetField(line.Substring(0, space));
            field.SetValue(current, Parse(line.Substring(space + 1), field.FieldType));
        }
        return records;
    }

    static object Graph(string kind, List<object> records) {
        if (kind == "player") return records[0];
        IList list = (IList)Activator.CreateInstance(typeof(List<>).MakeGenericType(RecordType(kind)));
        foreach (object record in records) list.Add(record);
        return list;
    }

    static void Print(object record) {
        if (record == null) { Console.WriteLine("null"); return; }
        Console.WriteLine("record");
        foreach (FieldInfo field in Fields(record.GetType()))
            Console.WriteLine(field.Name + " " + Format(field.GetValue(record)));
    }

    static object FullPlayer(string kind) {
        List<object> records = new List<object>();
        if (kind == "player") {
            PlayerData p = new PlayerData();
            p.level = 420; p.coin = 123456.5f; p.paypal = 87.25f; p.userId = "3f2a9c1e-user";
            p.lastSignDate = "2026-12-29-10:00:00"; p.lastReciveSignDate = "2026-12-29-10:00:05";
            records.Add(p);
        } else if (kind == "task") {
            for (int i = 0; i < 8; i++) { TaskInfo t = new TaskInfo(); t.id = i; t.coinNum = 50; t.missionDetails = "complete 10 level"; t.target = 10; t.type = i / 3; records.Add(t); }
        } else if (kind == "online") {
            for (int i = 0; i < 4; i++) { OnlineRewardInfo o = new OnlineRewardInfo(); o.id = i; o.coinNum = 20; o.missionDetails = "x20"; o.targetTime = 600; records.Add(o); }
        } else if (kind == "withdrawal") {
            for (int i = 0; i < 1000; i++) { WithdrawalRecordInfo w = new WithdrawalRecordInfo(); w.id = i; w.time = "2026-12-29-10:00:" + (i % 60).ToString("00"); w.account = "player" + i + "@example.com"; w.amount = 200 + i; w.state = i % 3; records.Add(w); }
        } else {
            for (int i = 0; i < 7; i++) { SkinInfo s = new SkinInfo(); s.id = i; s.state = i == 0 ? 4 : 0; s.coin = 10000; s.level = i * 50; records.Add(s); }
        }
        return Graph(kind, records);
    }

    static void Bench(int iterations) {
        string[] kinds = { "player", "task", "online", "withdrawal", "skin" };
        object[] graphs = new object[kinds.Length];
        byte[][] files = new byte[kinds.Length][];
        BinaryFormatter formatter = new BinaryFormatter();
        for (int k = 0; k < kinds.Length; k++) graphs[k] = FullPlayer(kinds[k]);
        for (int round = 0; round < 2; round++) {  // the first round warms the JIT up
            Stopwatch write = Stopwatch.StartNew();
            for (int i = 0; i < iterations; i++)
                for (int k = 0; k < kinds.Length; k++) {
                    MemoryStream stream = new MemoryStream();
                    formatter.Serialize(stream, graphs[k]);
                    files[k] = stream.ToArray();
                }
            write.Stop();
            Stopwatch read = Stopwatch.StartNew();
            for (int i = 0; i < iterations; i++)
                for (int k = 0; k < kinds.Length; k++) formatter.Deserialize(new MemoryStream(files[k]));
            read.Stop();
            if (round == 1) {
                Console.WriteLine("serialize_ns " + (write.Elapsed.TotalMilliseconds * 1e6 / iterations).ToString("F0"));
                Console.WriteLine("parse_ns " + (read.Elapsed.TotalMilliseconds * 1e6 / iterations).ToString("F0"));
            }
        }
    }

    static int Main(string[] args) {
        BinaryFormatter formatter = new BinaryFormatter();
        if (args[0] == "write") {
            using (FileStream stream = File.Create(args[3])) formatter.Serialize(stream, Graph(args[1], ReadValues(args[1], args[2])));
        } else if (args[0] == "read") {
            object root;
            using (FileStream stream = File.OpenRead(args[2])) root = formatter.Deserialize(stream);
            if (args[1] == "player") Print(root);
            else foreach (object record in (IList)root) Print(record);
        } else if (args[0] == "bench") {
            Bench(int.Parse(args[1]));
        } else {
            return 2;
        }
        return 0;
    }
}
