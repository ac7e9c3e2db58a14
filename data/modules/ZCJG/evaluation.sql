-- 资产结构分析, evaluation: the shares of current and non-current assets in total assets
-- (percentages, FHsl 100), the growth of total assets against the first reference period, and
-- the rule trees that judge the structure. IF0101 is the report's conclusion; IF0102, the
-- change against the reference period, is read through the rule-output variable Var0108, so a
-- missing reference period only drops that sentence.
INSERT INTO TVariable (FVarID, FConID, FTbName, FType, FVarFormual, FVarFormualDesplay, FTypeStr, FpmStr,
                       FValueType, FFormat, FHsl, Fpm, FValueField) VALUES
    ('Var0104', '', '', 1, '[Var0102]' || char(10) || '/' || char(10) || '[Var0101]', '流动资产合计' || char(10) || '/' || char(10) || '资产总计', '9' || char(10) || '5' || char(10) || '9', '', 0, '2', 100, 0, ''),
    ('Var0106', '', '', 1, '[Var0103]' || char(10) || '/' || char(10) || '[Var0101]', '非流动资产合计' || char(10) || '/' || char(10) || '资产总计', '9' || char(10) || '5' || char(10) || '9', '', 0, '2', 100, 0, ''),
    ('Var0114', '', '', 1, '[Var0112]' || char(10) || '/' || char(10) || '[Var0111]', '流动资产合计' || char(10) || '/' || char(10) || '资产总计', '9' || char(10) || '5' || char(10) || '9', '', 0, '2', 100, 0, ''),
    ('Var0105', '', '', 1, '(' || char(10) || '[Var0101]' || char(10) || '-' || char(10) || '[Var0111]' || char(10) || ')/' || char(10) || '[Var0111]', '(' || char(10) || '资产总计' || char(10) || '-' || char(10) || '参照期资产总计' || char(10) || ')/' || char(10) || '参照期资产总计', '5' || char(10) || '9' || char(10) || '5' || char(10) || '9' || char(10) || '5' || char(10) || '9', '', 0, '2', 100, 0, ''),
    ('Var0107', '', '', 1, '(' || char(10) || '[Var0101]' || char(10) || '-' || char(10) || '[Var0111]' || char(10) || ')' || char(10) || '' || char(10) || '/' || char(10) || '[Var0111]', '(' || char(10) || '资产总计' || char(10) || '-' || char(10) || '参照期资产总计' || char(10) || ')' || char(10) || '绝对值' || char(10) || '/' || char(10) || '参照期资产总计', '5' || char(10) || '9' || char(10) || '5' || char(10) || '9' || char(10) || '5' || char(10) || '8' || char(10) || '5' || char(10) || '9', '', 0, '2', 100, 0, ''),
    ('Var0121', '', '', 2, '50', '流动资产占比的分界', '', '', 0, '2', 1, 0, ''),
    ('Var0108', '', '', 3, 'IF0102', '资产规模与结构变动', '', '', 0, '', 1, 0, '');

INSERT INTO FIfEx (FIfId, FFullId, FIfParentId, FSx, FIfName, FIfFormula, FIfFormulaDisplay, FTypStr, FpmStr,
                   FIfResult, FIfResultTyp, FIfResultDisplay, FIfColor) VALUES
    ('IF0101', '1', NULL, 1, '流动资产为主', '[Var0104]>=[Var0121]', '[Var0104]>=[Var0121]', '6', '3', '流动资产占资产总计的' || char(10) || 'Var0104' || char(10) || '%，超过一半，资产流动性较好，经营弹性较大。', '0' || char(10) || '1' || char(10) || '0', '流动资产占资产总计的Var0104%，超过一半，资产流动性较好，经营弹性较大。', 'clBlack'),
    ('IF0101', '2', NULL, 2, '非流动资产为主', '[Var0104]<[Var0121]', '[Var0104]<[Var0121]', '6', '3', '非流动资产占资产总计的' || char(10) || 'Var0106' || char(10) || '%，资产结构偏重于长期资产，应关注固定资产和在建工程的利用效率。', '0' || char(10) || '1' || char(10) || '0', '非流动资产占资产总计的Var0106%，资产结构偏重于长期资产，应关注固定资产和在建工程的利用效率。', 'clBlack'),
    ('IF0101', '3', NULL, 3, '变动', '[Var0108]<>''N/A''', '[Var0108]<>''N/A''', '6', '1', 'Var0108', '1', 'Var0108', 'clBlack'),
    ('IF0102', '1', NULL, 1, '规模', '[Cs2]<>''''', '[Cs2]<>''''', '6', '1', '与' || char(10) || 'Cs2' || char(10) || '相比，', '0' || char(10) || '1' || char(10) || '0', '与Cs2相比，', 'clBlack'),
    ('IF0102', '11', '1', 1, '增长', '[Var0105]>=0', '[Var0105]>=0', '6', '2', '资产总计增长' || char(10) || 'Var0105' || char(10) || '%', '0' || char(10) || '1' || char(10) || '0', '资产总计增长Var0105%', 'clBlack'),
    ('IF0102', '12', '1', 2, '减少', '[Var0105]<0', '[Var0105]<0', '6', '2', '资产总计减少' || char(10) || 'Var0107' || char(10) || '%', '0' || char(10) || '1' || char(10) || '0', '资产总计减少Var0107%', 'clBlack'),
    ('IF0102', '13', '1', 3, '占比上升', '[Var0104]>[Var0114]', '[Var0104]>[Var0114]', '6', '3', '，流动资产占比由' || char(10) || 'Var0114' || char(10) || '%升至' || char(10) || 'Var0104' || char(10) || '%。', '0' || char(10) || '1' || char(10) || '0' || char(10) || '1' || char(10) || '0', '，流动资产占比由Var0114%升至Var0104%。', 'clBlack'),
    ('IF0102', '14', '1', 4, '占比下降', '[Var0104]<=[Var0114]', '[Var0104]<=[Var0114]', '6', '3', '，流动资产占比由' || char(10) || 'Var0114' || char(10) || '%降至' || char(10) || 'Var0104' || char(10) || '%。', '0' || char(10) || '1' || char(10) || '0' || char(10) || '1' || char(10) || '0', '，流动资产占比由Var0114%降至Var0104%。', 'clBlack');
